#include "documents/value_text.h"

#include "core/text/fields.h"

#include <cmath>
#include <limits>

namespace kvlin {

namespace {

// A thousand million kilometres in millimetres; a second's tenths of as many degrees.
constexpr long long kBound = 1'000'000'000'000'000LL;

long long Held(double scaled) {
    if (std::isnan(scaled))
        return 0;
    if (scaled > static_cast<double>(kBound))
        return kBound;
    if (scaled < -static_cast<double>(kBound))
        return -kBound;
    return std::llround(scaled);
}

using Unsigned = unsigned long long;

Unsigned Magnitude(long long value) {
    return value < 0 ? Unsigned{0} - static_cast<Unsigned>(value) : static_cast<Unsigned>(value);
}

void AppendTwoDigits(std::string& text, Unsigned value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

// |tenths| as "S,s" with the seconds on at least `width` digits.
void AppendSeconds(std::string& text, Unsigned tenths, int width, std::string_view decimal) {
    const Unsigned seconds = tenths / 10;
    if (width == 2 && seconds < 10)
        text += '0';
    text += std::to_string(seconds);
    text.append(decimal);
    text += static_cast<char>('0' + tenths % 10);
}

// A magnitude in the largest unit it reaches: "24,3″", "1′12,0″", "1°00′05,0″".
std::string InLargestUnit(Unsigned tenths, std::string_view decimal, bool wholeSeconds) {
    std::string text;
    const Unsigned degrees = tenths / static_cast<Unsigned>(kTenthsPerDegree);
    const Unsigned minutes = tenths / 600 % 60;
    const Unsigned rest = tenths % 600;
    if (degrees > 0)
        text += std::to_string(degrees) + "°";
    if (degrees > 0) {
        AppendTwoDigits(text, minutes);
        text += "′";
    } else if (minutes > 0) {
        text += std::to_string(minutes) + "′";
    }
    const int width = degrees > 0 || minutes > 0 ? 2 : 1;
    if (wholeSeconds && rest % 10 == 0) {
        if (width == 2 && rest < 100)
            text += '0';
        text += std::to_string(rest / 10);
    } else {
        AppendSeconds(text, rest, width, decimal);
    }
    return text + "″";
}

} // namespace

long long Millimetres(double metres) {
    long long scaled = 0;
    if (FixedScaled(metres, 3, scaled) && scaled <= kBound && scaled >= -kBound)
        return scaled;
    return Held(metres * 1000);
}

long long Tenths(double degrees) { return Held(degrees * kTenthsPerDegree); }

long long DirectionTenths(double degrees) {
    const long long tenths = Tenths(degrees) % kTenthsPerCircle;
    return tenths < 0 ? tenths + kTenthsPerCircle : tenths;
}

long long ReducedTenths(long long tenths) {
    long long reduced = tenths % kTenthsPerCircle;
    if (reduced > kTenthsPerCircle / 2)
        reduced -= kTenthsPerCircle;
    else if (reduced <= -kTenthsPerCircle / 2)
        reduced += kTenthsPerCircle;
    return reduced;
}

long long SaturatingAdd(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

std::string MetresText(long long millimetres, std::string_view decimal) {
    const Unsigned magnitude = Magnitude(millimetres);
    std::string text = millimetres < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    text.append(decimal);
    const Unsigned rest = magnitude % 1000;
    text += static_cast<char>('0' + rest / 100);
    text += static_cast<char>('0' + rest / 10 % 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::string AngleText(long long tenths, std::string_view decimal) {
    const Unsigned magnitude = Magnitude(tenths);
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<Unsigned>(kTenthsPerDegree)) + "°";
    AppendTwoDigits(text, magnitude / 600 % 60);
    text += "′";
    AppendSeconds(text, magnitude % 600, 2, decimal);
    return text + "″";
}

std::string SecondsText(long long tenths, std::string_view decimal) {
    std::string text = tenths < 0 ? "-" : "";
    AppendSeconds(text, Magnitude(tenths), 1, decimal);
    return text;
}

std::string MisclosureText(long long tenths, std::string_view decimal) {
    const std::string sign = tenths < 0 ? "-" : tenths > 0 ? "+" : "";
    return sign + InLargestUnit(Magnitude(tenths), decimal, false);
}

std::string ToleranceText(long long tenths, std::string_view decimal) {
    return "±" + InLargestUnit(Magnitude(tenths), decimal, true);
}

std::string IntegerText(long long value) { return std::to_string(value); }

} // namespace kvlin
