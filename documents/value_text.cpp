#include "documents/value_text.h"

#include "core/text/fields.h"

#include <cmath>

namespace kvlin {

std::string FixedText(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, 0, decimals);
    return text;
}

std::string MeasuredAngleText(const MeasuredAngle& a) {
    return FixedText(a.degrees, 0) + " " + FixedText(a.minutes, 0) + " " + FixedText(a.seconds, 0);
}

std::string ListingAngleText(double degrees) {
    const DmsAngle split = SplitAngle(degrees);
    return FixedText(split.degrees, 0) + " " + FixedText(split.minutes, 0) + " " +
           FixedText(split.seconds, 1);
}

std::string RoundedAngleText(double degrees) {
    const long long tenths = std::llround(std::fabs(degrees) * 36000);
    std::string text = degrees < 0 && tenths != 0 ? "-" : "";
    text += std::to_string(tenths / 36000) + " " + std::to_string(tenths % 36000 / 600) + " ";
    AppendFixed(text, static_cast<double>(tenths % 600) / 10, 0, 1);
    return text;
}

} // namespace kvlin
