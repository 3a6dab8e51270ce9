#include "fieldbook/angle_text.h"

#include "core/text/fields.h"
#include "fieldbook/field_records.h"

#include <cmath>

namespace kvlin {

namespace {

struct Dms {
    long long degrees, minutes, tenths; // tenths of a second within the minute
};

Dms Split(double seconds) {
    const long long full = static_cast<long long>(kFullCircleSeconds) * 10;
    long long t = std::llround(seconds * 10); // half away from zero
    t %= full;
    if (t < 0)
        t += full;
    return {t / 36000, t / 600 % 60, t % 600};
}

void AppendTwoDigits(std::string& out, long long value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

void AppendDmsWords(std::string& out, double seconds) {
    const Dms d = Split(seconds);
    out.append(std::to_string(d.degrees)).push_back(' ');
    AppendTwoDigits(out, d.minutes);
    out.push_back(' ');
    AppendTwoDigits(out, d.tenths / 10);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + d.tenths % 10));
}

void AppendDmsColumns(std::string& out, double seconds) {
    const Dms d = Split(seconds);
    AppendInteger(out, d.degrees, 3);
    out.push_back(' ');
    AppendTwoDigits(out, d.minutes);
    out.push_back(' ');
    AppendTwoDigits(out, d.tenths / 10);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + d.tenths % 10));
}

void AppendArcSeconds(std::string& out, double seconds) {
    AppendFixed(out, seconds, 0, 1);
    out.push_back('"');
}

std::string DmsWords(double seconds) {
    std::string text;
    AppendDmsWords(text, seconds);
    return text;
}

} // namespace kvlin
