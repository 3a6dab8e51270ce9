#pragma once
// SHA-256 (FIPS 180-4) of bytes that come in pieces: the digest a report prints so that anyone can
// check later, with any common tool, that a file is the one that was read. Where the processor has
// the SHA instructions (most x86-64 since about 2017) the blocks go through them, else through the
// plain rounds; both give the same digest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvlin {

class Sha256 {
public:
    Sha256();
    void add(const char* bytes, std::size_t size);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    // The digest of everything added; the hasher is then spent.
    std::array<std::uint8_t, 32> finish();
    // The same as 64 lowercase hexadecimal digits, as sha256sum prints it.
    std::string finishHex();

    // Whether the blocks go through the processor's SHA instructions; the tests turn them off to check
    // the plain rounds against the same vectors.
    static bool hardwareAvailable();
    static void useHardware(bool use);

private:
    void blocks(const unsigned char* data, std::size_t count);

    std::uint32_t state_[8];
    unsigned char pending_[64];
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace kvlin
