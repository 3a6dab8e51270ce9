#pragma once
// The line rule of every text the system reads, from a file or from memory: CR LF, a bare LF or a bare
// CR ends a line; a UTF-8 byte-order mark at the very start (which some editors add) is no part of the
// first line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvlin {

// Calls back for each line of an in-memory text, with the line rule of files.
// Returns whether the last line had a line end (true for an empty text).
template <class OnLine> bool SplitLines(std::string_view text, OnLine&& onLine);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first CR or LF in [p, end), or end. Sixteen bytes at a time where SSE2 is there (every x86-64),
// else eight: in a word x, a byte equal to b gives a zero byte in x ^ (b repeated), and
// (y - 0x01..01) & ~y & 0x80..80 is non-zero exactly when y has one.
inline const char* FindLineBreak(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t lfs = word ^ (kOnes * '\n'), crs = word ^ (kOnes * '\r');
        if ((((lfs - kOnes) & ~lfs) | ((crs - kOnes) & ~crs)) & kHighs)
            break;
        p += 8;
    }
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

template <class OnLine> bool SplitLines(std::string_view text, OnLine&& onLine) {
    if (text.substr(0, 3) == kByteOrderMark)
        text.remove_prefix(3);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd = FindLineBreak(p, end);
        // Where the next line starts is settled before the callback, which may rewrite this line's bytes.
        const char* next =
            lineEnd == end
                ? end
                : lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
        onLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
        if (lineEnd == end)
            return false;
        p = next;
    }
    return true;
}

} // namespace kvlin
