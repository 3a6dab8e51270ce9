#include "core/text/fields.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// Writes the fixed-point text into buffer; returns its length.
int WriteFixed(char* buffer, double value, int decimals) {
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    // An exact tie at this many decimals has exactly decimals + 1 fractional binary digits;
    // to_chars rounds those to even, so they are rounded away from zero here.
    if (FractionalBits(value) == decimals + 1) {
        const auto r = std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, decimals + 1);
        int length = static_cast<int>(r.ptr - buffer) - 1; // drop the final 5
        if (decimals == 0)
            --length; // and the point before it
        return IncrementMagnitude(buffer, length);
    }
    const auto r = std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed, decimals);
    return static_cast<int>(r.ptr - buffer);
}

void AppendBlanks(std::string& out, int count) {
    if (count > 0)
        out.append(static_cast<std::size_t>(count), ' ');
}

} // namespace

void AppendRight(std::string& out, std::string_view item, int width) {
    AppendBlanks(out, width - static_cast<int>(item.size()));
    out.append(item);
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
    char buffer[kBufferSize];
    const int length = WriteFixed(buffer, value, decimals);
    AppendBlanks(out, width - length);
    out.append(buffer, static_cast<std::size_t>(length));
}

void AppendFixedKeepingGap(std::string& out, double value, int width, int decimals) {
    char buffer[kBufferSize];
    const int length = WriteFixed(buffer, value, decimals);
    AppendBlanks(out, std::max(width - length, 1));
    out.append(buffer, static_cast<std::size_t>(length));
}

void AppendInteger(std::string& out, long long value, int width) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRight(out, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), width);
}

std::string FormatFixed(double value, int decimals) {
    std::string out;
    AppendFixed(out, value, 0, decimals);
    return out;
}

std::string_view TrimControl(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

} // namespace kvlin
