#include "core/text/fixed_point.h"

#include "core/text/blanks.h"
#include "core/text/fixed_point_detail.h"
#include "core/text/numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kvlin {

namespace {

// Room for the widest fixed-point double: 309 integer digits, sign, point and the decimals.
constexpr int kMaxDecimals = 20;
constexpr int kBufferSize = 340;

// Number of binary digits after the point in the exact value of v.
int FractionalBits(double v) {
    if (v == 0 || !std::isfinite(v))
        return 0;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(v), &exponent); // v = mantissa * 2^exponent
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    return std::max(0, 53 - exponent - std::countr_zero(bits));
}

// Adds one unit in the last digit of a digit string (sign and point allowed), carrying leftwards.
// Returns the new length (one more when the carry adds a digit in front).
int IncrementMagnitude(char* text, int length) {
    int i = length - 1;
    for (; i >= 0; --i) {
        if (text[i] == '.')
            continue;
        if (text[i] == '-')
            break;
        if (text[i] != '9') {
            ++text[i];
            return length;
        }
        text[i] = '0';
    }
    const int first = i + 1; // all digits were 9: put a 1 before them
    for (int j = length; j > first; --j)
        text[j] = text[j - 1];
    text[first] = '1';
    return length + 1;
}

// The exact value |v| = mantissa x 2^exponent rounded to `decimals` places, a half away from zero, as
// the integer |v| x 10^decimals. False when that does not fit in 64 bits (huge values, many decimals).
bool ScaledMagnitude(double v, int decimals, std::uint64_t& scaled) {
    static constexpr std::uint64_t kPowers[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    if (!std::isfinite(v) || decimals > 8)
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int exponentBits = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074; // subnormal
    if (exponentBits != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = exponentBits - 1075;
    }
    using U128 = unsigned __int128;
    const U128 product = static_cast<U128>(mantissa) * kPowers[decimals]; // below 2^80
    U128 result = 0;
    if (exponent >= 0) {
        if (exponent > 40)
            return false;
        result = product << exponent;
    } else if (-exponent < 100) {
        const int shift = -exponent;
        result = product >> shift;
        const U128 remainder = product & ((U128{1} << shift) - 1);
        if (remainder >= (U128{1} << (shift - 1))) // a half or more: away from zero
            ++result;
    } // else far below half a unit of the last place: 0
    if (result > std::numeric_limits<std::uint64_t>::max())
        return false;
    scaled = static_cast<std::uint64_t>(result);
    return true;
}

// The decimal digits of v, written backwards ending just before `end`; returns where they begin.
constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

template <class Unsigned> char* WriteDigitsBackwardsIn(char* end, Unsigned v) {
    while (v >= 100) {
        const Unsigned pair = v % 100;
        v /= 100;
        end -= 2;
        std::memcpy(end, kPairs + 2 * pair, 2);
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * v, 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

char* WriteDigitsBackwards(char* end, std::uint64_t v) {
    // Most numbers of a listing fit 32 bits, whose divisions by constants are cheaper.
    if (v <= 0xFFFFFFFFu)
        return WriteDigitsBackwardsIn(end, static_cast<std::uint32_t>(v));
    return WriteDigitsBackwardsIn(end, v);
}

constexpr std::uint64_t PowerOfTen(int n) { return n == 0 ? 1 : 10 * PowerOfTen(n - 1); }

// The digits of |value| x 10^D, a point before the last D, ending just before `end`.
template <int D> char* WriteScaledBackwards(char* end, std::uint64_t scaled) {
    char* p = end;
    if constexpr (D > 0) {
        constexpr std::uint64_t kUnit = PowerOfTen(D);
        const std::uint64_t whole = scaled / kUnit;
        auto fraction = static_cast<std::uint32_t>(scaled - whole * kUnit);
        for (int i = 0; i + 2 <= D; i += 2) {
            p -= 2;
            std::memcpy(p, kPairs + 2 * (fraction % 100), 2);
            fraction /= 100;
        }
        if constexpr (D % 2 == 1)
            *--p = static_cast<char>('0' + fraction);
        *--p = '.';
        scaled = whole;
    }
    return WriteDigitsBackwards(p, scaled);
}

char* WriteScaledBackwards(char* end, std::uint64_t scaled, int decimals) {
    switch (decimals) {
    case 0:
        return WriteScaledBackwards<0>(end, scaled);
    case 1:
        return WriteScaledBackwards<1>(end, scaled);
    case 2:
        return WriteScaledBackwards<2>(end, scaled);
    case 3:
        return WriteScaledBackwards<3>(end, scaled);
    case 4:
        return WriteScaledBackwards<4>(end, scaled);
    default:
        break;
    }
    char* p = end;
    for (int i = 0; i < decimals; ++i, scaled /= 10)
        *--p = static_cast<char>('0' + scaled % 10);
    if (decimals > 0)
        *--p = '.';
    return WriteDigitsBackwards(p, scaled);
}

// The same text by way of to_chars, for what does not fit the integer path.
int WriteFixedByCharconv(char* buffer, double value, int decimals) {
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    // An exact tie at this many decimals has exactly decimals + 1 fractional binary digits;
    // to_chars rounds those to even, so they are rounded away from zero here.
    if (FractionalBits(value) == decimals + 1) {
        const auto r =
            std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, decimals + 1);
        int length = static_cast<int>(r.ptr - buffer) - 1; // drop the final 5
        if (decimals == 0)
            --length; // and the point before it
        return IncrementMagnitude(buffer, length);
    }
    const auto r = std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, decimals);
    return static_cast<int>(r.ptr - buffer);
}

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// |v| x 10^decimals rounded, a half away from zero, by one multiplication in doubles, where that is
// sure to give the exact answer: the product is within half a unit of its last place of the exact
// one, so only a fraction within that of one half could round the other way. False near a half
// (and for huge values, many decimals or what is not a number), where the exact path decides.
bool RoundedPlainly(double v, int decimals, std::uint64_t& scaled) {
    if (decimals == 0) { // nothing to multiply: the fraction is exact, and so is a half
        const double magnitude = std::fabs(v);
        if (!(magnitude < 0x1p52))
            return false;
        const auto whole = static_cast<std::int64_t>(magnitude); // signed: one instruction either way
        scaled = static_cast<std::uint64_t>(whole) + (magnitude - static_cast<double>(whole) >= 0.5 ? 1 : 0);
        return true;
    }
    if (decimals > 8)
        return false;
    const double magnitude = std::fabs(v) * kPowersOfTen[decimals];
    if (!(magnitude < 0x1p52))
        return false;
    const auto whole = static_cast<std::uint64_t>(magnitude);       // the integer part, below 2^52
    const double fraction = magnitude - static_cast<double>(whole); // exact
    if (std::fabs(fraction - 0.5) <= magnitude * 0x1p-51)
        return false;
    scaled = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// Writes the fixed-point text so that it ends just before `end` (with room for kBufferSize characters
// before it); returns where it begins.
char* WriteFixedBackwards(char* end, double value, int decimals) {
    std::uint64_t scaled = 0;
    if (!RoundedPlainly(value, decimals, scaled) && !ScaledMagnitude(value, decimals, scaled)) {
        char forward[kBufferSize];
        const int length = WriteFixedByCharconv(forward, value, decimals);
        std::memcpy(end - length, forward, static_cast<std::size_t>(length));
        return end - length;
    }
    char* p = WriteScaledBackwards(end, scaled, decimals);
    if (std::signbit(value))
        *--p = '-';
    return p;
}

} // namespace

namespace detail {

int WriteFixed(char* buffer, double value, int decimals) {
    char scratch[kBufferSize];
    char* const end = scratch + kBufferSize;
    const char* start = WriteFixedBackwards(end, value, decimals);
    const int length = static_cast<int>(end - start);
    std::memcpy(buffer, start, static_cast<std::size_t>(length));
    return length;
}

int WriteFixedReference(char* buffer, double value, int decimals) {
    return WriteFixedByCharconv(buffer, value, decimals);
}

int WriteFixedExact(char* buffer, double value, int decimals) {
    std::uint64_t scaled = 0;
    if (!ScaledMagnitude(value, decimals, scaled))
        return WriteFixedByCharconv(buffer, value, decimals);
    char text[kBufferSize];
    char* const end = text + kBufferSize;
    char* p = end;
    for (int i = 0; i < decimals; ++i, scaled /= 10)
        *--p = static_cast<char>('0' + scaled % 10);
    if (decimals > 0)
        *--p = '.';
    p = WriteDigitsBackwardsIn(p, scaled);
    if (std::signbit(value))
        *--p = '-';
    std::memcpy(buffer, p, static_cast<std::size_t>(end - p));
    return static_cast<int>(end - p);
}

bool TakesPlainPath(double value, int decimals) {
    std::uint64_t scaled = 0;
    return RoundedPlainly(value, decimals, scaled);
}

} // namespace detail

bool FixedScaled(double value, int decimals, long long& scaled) {
    std::uint64_t magnitude = 0;
    if (!RoundedPlainly(value, decimals, magnitude) && !ScaledMagnitude(value, decimals, magnitude))
        return false;
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
        return false;
    scaled = std::signbit(value) ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

namespace {

int DigitCount(std::uint64_t v) {
    static constexpr std::uint64_t kPowers[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};
    const int guess = ((64 - std::countl_zero(v | 1)) * 1233) >> 12; // log10 from log2, at most one high
    return guess + (v >= kPowers[guess] ? 1 : 0);
}

// Any number the one-pass writer below does not take: the length is known from the digits where the
// integer paths decide, else the text is made first.
char* WriteFixedAnyWay(char* out, double value, int width, int decimals, int gap) {
    std::uint64_t scaled = 0;
    if (RoundedPlainly(value, decimals, scaled) || ScaledMagnitude(value, decimals, scaled)) {
        // The length is known from the digits: the number is written in its place, backwards.
        const bool negative = std::signbit(value);
        const int digits = std::max(DigitCount(scaled), decimals + 1);
        const int length = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
        out = WriteBlanks(out, std::max(width - length, gap), FieldRoom(width));
        char* const end = out + length;
        char* p = WriteScaledBackwards(end, scaled, decimals);
        if (negative)
            *--p = '-';
        return end;
    }
    char number[kBufferSize];
    char* const end = number + kBufferSize;
    const char* start = WriteFixedBackwards(end, value, decimals);
    const int length = static_cast<int>(end - start);
    out = WriteBlanks(out, std::max(width - length, gap), 0);
    std::memcpy(out, start, static_cast<std::size_t>(length));
    return out + length;
}

// The decimal digits of a 32-bit v written backwards, ending just before `end`: divisions by constants
// on 32 bits, a pair of digits at a time.
inline void WriteCountedDigits(char* end, std::uint32_t v) {
    while (v >= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10)
        std::memcpy(end - 2, kPairs + 2 * v, 2);
    else
        end[-1] = static_cast<char>('0' + v);
}

inline int DigitCount32(std::uint32_t v) {
    static constexpr std::uint32_t kPowers[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
    const int guess = ((32 - std::countl_zero(v | 1)) * 1233) >> 12; // log10 from log2, at most one high
    return guess + (v >= kPowers[guess] ? 1 : 0);
}

// `count` blanks (at most kWidestBlankRun) at `out`, where the field's room (kLongestFixed) lets them be
// written sixteen at a time past the count, and the first 32 whatever the count (what follows overwrites
// them): most fields are narrower.
constexpr int kWidestBlankRun = kLongestFixed - 32;
inline char* WriteBlankRun(char* out, int count) {
    static constexpr char kBlanks[] = "                                ";
    std::memcpy(out, kBlanks, 32);
    for (int i = 32; i < count; i += 16)
        std::memcpy(out + i, kBlanks, 16);
    return count > 0 ? out + count : out;
}

// The number with D decimals in one pass, for what rounds plainly to at most 32 bits of units of its
// last place (every angle, distance and coordinate of a listing): the digits are counted, the blanks
// written, then the digits in their place. Everything else goes the general way.
template <int D> char* WriteFixedWithDecimals(char* out, double value, int width, int gap) {
    std::uint64_t rounded = 0;
    if (!RoundedPlainly(value, D, rounded) || rounded > 0xFFFFFFFFu || width > kWidestBlankRun)
        return WriteFixedAnyWay(out, value, width, D, gap);
    const auto scaled = static_cast<std::uint32_t>(rounded);
    const int negative = std::signbit(value) ? 1 : 0;
    const int length = std::max(DigitCount32(scaled), D + 1) + (D > 0 ? 1 : 0) + negative;
    out = WriteBlankRun(out, std::max(width - length, gap));
    char* const end = out + length;
    *out = '-'; // the digits cover it unless the number is negative
    if constexpr (D == 0) {
        WriteCountedDigits(end, scaled);
    } else {
        constexpr std::uint32_t kUnit = static_cast<std::uint32_t>(PowerOfTen(D));
        const std::uint32_t whole = scaled / kUnit;
        std::uint32_t fraction = scaled - whole * kUnit;
        char* p = end;
        for (int i = 0; i + 2 <= D; i += 2) {
            p -= 2;
            std::memcpy(p, kPairs + 2 * (fraction % 100), 2);
            fraction /= 100;
        }
        if constexpr (D % 2 == 1)
            *--p = static_cast<char>('0' + fraction);
        *--p = '.';
        WriteCountedDigits(p, whole);
    }
    return end;
}

} // namespace

char* WriteFixed(char* out, double value, int width, int decimals, int gap) {
    switch (decimals) {
    case 0:
        return WriteFixedWithDecimals<0>(out, value, width, gap);
    case 1:
        return WriteFixedWithDecimals<1>(out, value, width, gap);
    case 2:
        return WriteFixedWithDecimals<2>(out, value, width, gap);
    case 3:
        return WriteFixedWithDecimals<3>(out, value, width, gap);
    case 4:
        return WriteFixedWithDecimals<4>(out, value, width, gap);
    default:
        return WriteFixedAnyWay(out, value, width, decimals, gap);
    }
}

namespace {

// The number right-aligned in `width` (at least `gap` blanks before it), appended in one piece.
void AppendFixedField(std::string& out, double value, int width, int decimals, int gap) {
    const std::size_t size = out.size();
    out.resize(size + FieldRoom(width));
    char* const end = WriteFixed(out.data() + size, value, width, decimals, gap);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace

void AppendFixed(std::string& out, double value, int width, int decimals) {
    AppendFixedField(out, value, width, decimals, 0);
}

void AppendFixedKeepingGap(std::string& out, double value, int width, int decimals) {
    AppendFixedField(out, value, width, decimals, 1);
}

bool IsFixedPointText(std::string_view token, int decimals) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    if (i < n && token[i] == '-')
        ++i;
    const std::size_t wholeStart = i;
    while (i < n && token[i] >= '0' && token[i] <= '9')
        ++i;
    const std::size_t wholeDigits = i - wholeStart;
    if (wholeDigits == 0 || (wholeDigits > 1 && token[wholeStart] == '0') ||
        wholeDigits + static_cast<std::size_t>(decimals) > 15)
        return false;
    if (decimals == 0)
        return i == n;
    if (i == n || token[i] != '.' || n - i - 1 != static_cast<std::size_t>(decimals))
        return false;
    for (++i; i < n; ++i)
        if (token[i] < '0' || token[i] > '9')
            return false;
    return true;
}

namespace {

double TokenValue(std::string_view token) {
    double value = 0;
    ParseDecimalNumber(token, value);
    return value;
}

} // namespace

void AppendFixedToken(std::string& out, std::string_view token, int width, int decimals) {
    if (IsFixedPointText(token, decimals))
        AppendBlanks(out, width - static_cast<int>(token.size())), out.append(token);
    else
        AppendFixed(out, TokenValue(token), width, decimals);
}

void AppendFixedTokenKeepingGap(std::string& out, std::string_view token, int width, int decimals) {
    if (IsFixedPointText(token, decimals))
        AppendBlanks(out, std::max(width - static_cast<int>(token.size()), 1)), out.append(token);
    else
        AppendFixedKeepingGap(out, TokenValue(token), width, decimals);
}

} // namespace kvlin
