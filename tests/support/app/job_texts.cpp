#include "tests/support/app/job_texts.h"

#include "catalogue/point_layouts.h"
#include "core/text/fields.h"
#include "statement/statement_lines.h"

#include <charconv>

namespace kvlin::test {

namespace {

std::string Shortest(double value) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

void AppendStation(std::string& out, const StationInMemory& s, int degreeWidth) {
    AppendStationLine(
        out,
        StationAngle{s.name, Shortest(s.angle.degrees), Shortest(s.angle.minutes), Shortest(s.angle.seconds)},
        degreeWidth);
    out += "\r\n";
}

} // namespace

std::string CatalogueText(const TraverseInMemory& traverse) {
    std::string text = "     " + std::to_string(traverse.catalogue.size()) + "\r\n";
    for (const ControlPoint& p : traverse.catalogue) {
        AppendNormalisedPointLine(text, p);
        text += "\r\n";
    }
    return text;
}

std::string StatementText(const TraverseInMemory& traverse) {
    std::string text;
    AppendNameLine(text, traverse.first);
    text += "\r\n";
    for (std::size_t j = 0; j + 1 < traverse.stations.size(); ++j) {
        AppendStation(text, traverse.stations[j], kStationDegreeWidth);
        std::string distance;
        AppendFixed(distance, traverse.stations[j].distance, 0, 3);
        AppendDistanceLine(text, distance);
        text += "\r\n";
    }
    AppendStation(text, traverse.stations.back(), kEndStationDegreeWidth);
    AppendNameLine(text, traverse.fourth);
    text += "\r\n";
    return text;
}

} // namespace kvlin::test
