#include "core/files/content_hash.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace kvlin {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;

std::uint64_t Rotate(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    lane += word * kPrime2;
    return Rotate(lane, 31) * kPrime1;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

std::uint64_t Load(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

} // namespace

ContentHasher::ContentHasher() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void ContentHasher::stripe(const char* bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < 4; ++i)
        lanes_[i] = Round(lanes_[i], Load(p + 8 * i));
}

void ContentHasher::add(const char* bytes, std::size_t size) {
    total_ += size;
    if (pendingSize_ + size < sizeof pending_) { // a short piece (a line): kept for a whole stripe
        std::memcpy(pending_ + pendingSize_, bytes, size);
        pendingSize_ += size;
        return;
    }
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(size, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, take);
        pendingSize_ += take;
        bytes += take;
        size -= take;
        if (pendingSize_ < sizeof pending_)
            return;
        stripe(reinterpret_cast<const char*>(pending_));
        pendingSize_ = 0;
    }
    for (; size >= 32; bytes += 32, size -= 32)
        stripe(bytes);
    std::memcpy(pending_, bytes, size);
    pendingSize_ = size;
}

ContentDigest ContentHasher::digest() const {
    // The lanes, the length and the bytes of an unfinished stripe folded two ways.
    std::uint64_t a =
        Rotate(lanes_[0], 1) + Rotate(lanes_[1], 7) + Rotate(lanes_[2], 12) + Rotate(lanes_[3], 18);
    std::uint64_t b = lanes_[0] ^ Rotate(lanes_[1], 17) ^ Rotate(lanes_[2], 29) ^ Rotate(lanes_[3], 41);
    a ^= total_ * kPrime4;
    b += total_ * kPrime3;
    for (std::size_t i = 0; i < pendingSize_; ++i) {
        a = Rotate(a ^ (pending_[i] * kPrime1), 11) * kPrime2;
        b = Rotate(b + (pending_[i] * kPrime3), 23) * kPrime4;
    }
    return ContentDigest{Mix(a ^ Mix(b)), Mix(b + Mix(a) * kPrime4), total_};
}

bool DigestOfFile(int fd, ContentDigest& digest) {
    constexpr std::size_t kChunk = 1 << 18;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    ContentHasher hasher;
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.get(), kChunk, offset);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        hasher.add(buffer.get(), static_cast<std::size_t>(n));
        offset += n;
    }
    digest = hasher.digest();
    return true;
}

} // namespace kvlin
