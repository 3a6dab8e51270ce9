#pragma once
// Scanning for the characters of codes 0 to 32, which separate words and pad fixed columns: sixteen
// bytes at a time where SSE2 is there (every x86-64), the rest one by one. A byte is at most 32 exactly
// when the unsigned minimum of it and 32 is itself.
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvlin {

inline bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The first byte of [p, end) above 32, or end.
inline const char* SkipControlAndBlanks(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(32);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto low =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes)));
        if (low != 0xFFFFu)
            return p + __builtin_ctz(~low);
        p += 16;
    }
#endif
    while (p < end && IsControlOrBlank(*p))
        ++p;
    return p;
}

// The first byte of [p, end) of code 0 to 32, or end.
inline const char* FindControlOrBlank(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(32);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto low =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes)));
        if (low != 0)
            return p + __builtin_ctz(low);
        p += 16;
    }
#endif
    while (p < end && !IsControlOrBlank(*p))
        ++p;
    return p;
}

} // namespace kvlin
