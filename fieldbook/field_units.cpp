#include "fieldbook/field_units.h"

#include "fieldbook/field_records.h"

#include <cmath>

namespace kvlin {

std::string_view AngleUnitName(AngleUnit unit) {
    switch (unit) {
    case AngleUnit::Gon:
        return "гоны";
    case AngleUnit::Degrees:
        return "градусы с долями";
    case AngleUnit::PackedDms:
        return "градусы, минуты, секунды";
    case AngleUnit::Mil:
        return "тысячные (6400 на круг)";
    }
    return {};
}

double ArcSeconds(double value, AngleUnit unit) {
    switch (unit) {
    case AngleUnit::Gon:
        return value * 3240; // 0.9 degree
    case AngleUnit::Degrees:
        return value * 3600;
    case AngleUnit::Mil:
        return value * 202.5; // 1296000 / 6400
    case AngleUnit::PackedDms:
        break;
    }
    return value * 3600;
}

std::optional<double> PackedDmsSeconds(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    double degrees = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        degrees = degrees * 10 + (c - '0');
    }
    int digits[4] = {0, 0, 0, 0};
    double rest = 0, scale = 0.1;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        if (i < 4) {
            digits[i] = c - '0';
        } else {
            rest += (c - '0') * scale;
            scale /= 10;
        }
    }
    const int minutes = digits[0] * 10 + digits[1];
    const double seconds = digits[2] * 10 + digits[3] + rest;
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    const double total = degrees * 3600 + minutes * 60 + seconds;
    return negative ? -total : total;
}

std::optional<double> GsiDmsSeconds(long long digits) {
    const bool negative = digits < 0;
    if (negative)
        digits = -digits;
    const long long tenths = digits % 10;
    const long long seconds = digits / 10 % 100;
    const long long minutes = digits / 1000 % 100;
    const long long degrees = digits / 100000;
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    const double total = static_cast<double>(degrees * 3600 + minutes * 60 + seconds) + tenths / 10.0;
    return negative ? -total : total;
}

double NormalisedSeconds(double seconds) {
    double r = std::fmod(seconds, kFullCircleSeconds);
    if (r < 0)
        r += kFullCircleSeconds;
    if (r >= kFullCircleSeconds)
        r = 0;
    return r;
}

double SignedSeconds(double seconds) {
    double r = NormalisedSeconds(seconds);
    if (r > kHalfCircleSeconds)
        r -= kFullCircleSeconds;
    return r;
}

} // namespace kvlin
