#include "core/traverse/blunder_text.h"

#include "core/text/fields.h"

namespace kvlin {

namespace {

using Kind = BlunderVerdict::Kind;

// A fixed-point number that always shows its sign: an estimate says which way the measurement is off.
std::string Signed(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, 0, decimals);
    if (!text.starts_with('-'))
        text.insert(text.begin(), '+');
    return text;
}

std::string LinesText(const BlunderVerdict& verdict, std::string_view within, std::string_view between) {
    std::string text;
    for (const SuspectLine& line : verdict.lines) {
        if (!text.empty())
            text += between;
        text.append(line.from).append(within).append(line.to);
    }
    return text;
}

} // namespace

std::string DiagnosisLine(const BlunderVerdict& verdict) {
    switch (verdict.kind) {
    case Kind::None:
        return "none";
    case Kind::Angle:
        return "angle-blunder " + verdict.station + " " + Signed(verdict.estimate, 1);
    case Kind::Distance:
        return "distance-blunder " + LinesText(verdict, " ", ", ") + " " + Signed(verdict.estimate, 3);
    case Kind::AmbiguousDistance:
        return "ambiguous-distance " + LinesText(verdict, " ", ", ");
    case Kind::UnlocatedAngle:
        return "unlocated angle";
    case Kind::UnlocatedDistance:
        return "unlocated distance";
    }
    return "none";
}

std::string DiagnosisInWords(const BlunderVerdict& verdict, const RegionalRules& rules) {
    const std::string_view prefix = "Вероятная ошибка: ";
    switch (verdict.kind) {
    case Kind::None:
        return "";
    case Kind::Angle:
        return std::string(prefix) + "угол на точке " + verdict.station + " (" +
               RegionalNumberText(Signed(verdict.estimate, 1), rules) + "″)";
    case Kind::Distance:
        return std::string(prefix) + "длина линии " + LinesText(verdict, " – ", ", ") + " (" +
               RegionalNumberText(Signed(verdict.estimate, 3), rules) + " м, измерена " +
               (verdict.estimate < 0 ? "короче" : "длиннее") + ")";
    case Kind::AmbiguousDistance:
        return std::string(prefix) + "длина одной из линий " + LinesText(verdict, " – ", ", ");
    case Kind::UnlocatedAngle:
        return "Угловая невязка не объясняется ошибкой одного угла";
    case Kind::UnlocatedDistance:
        if (verdict.lineCount > 0)
            return std::string(prefix) + "длина одной из " + std::to_string(verdict.lineCount) +
                   " линий — не локализуется";
        return "Линейная невязка не объясняется ошибкой одной линии";
    }
    return "";
}

} // namespace kvlin
