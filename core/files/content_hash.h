#pragma once
// A 128-bit digest of bytes that come in pieces, the same however they are cut. It tells whether a file
// still holds what was written to it: an edit that keeps the file's size and time stamps (made within
// the same tick of the file system's clock) still changes the digest. Not meant to resist a forger.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvlin {

struct ContentDigest {
    std::uint64_t low = 0, high = 0;
    std::uint64_t bytes = 0;
    bool operator==(const ContentDigest&) const = default;
};

class ContentHasher {
public:
    ContentHasher();
    void add(const char* bytes, std::size_t size);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    ContentDigest digest() const;

private:
    void stripe(const char* bytes);

    std::uint64_t lanes_[4];
    unsigned char pending_[32];
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// The digest of everything an open file holds from its start (FileError-free: false when it cannot be read).
bool DigestOfFile(int fd, ContentDigest& digest);

} // namespace kvlin
