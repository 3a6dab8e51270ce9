#include "catalogue/point_layouts.h"

#include "core/text/fields.h"

namespace kvlin {

namespace {

void AppendPointLine(std::string& out, const ControlPoint& point, int xWidth, int yWidth, int hWidth) {
    AppendRight(out, point.name, static_cast<int>(kNameWidth));
    AppendFixedKeepingGap(out, point.X, xWidth, 3);
    AppendFixedKeepingGap(out, point.Y, yWidth, 3);
    AppendFixedKeepingGap(out, point.H, hWidth, 3);
}

} // namespace

void AppendNormalisedPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point, 11, 12, 10);
}

void AppendEntryPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point, 14, 14, 10);
}

} // namespace kvlin
