#include "catalogue/point_layouts.h"

#include "core/text/fields.h"

namespace kvlin {

namespace {

// A point line from its tokens, each copied as it stands when it already is the written form.
void AppendPointLine(std::string& out, const PointLineTokens& point, PointFieldWidths widths) {
    AppendRight(out, point.name, static_cast<int>(kNameWidth));
    AppendFixedTokenKeepingGap(out, point.x, widths.x, 3);
    AppendFixedTokenKeepingGap(out, point.y, widths.y, 3);
    AppendFixedTokenKeepingGap(out, point.h, widths.h, 3);
}

} // namespace

void AppendNormalisedPointLine(std::string& out, const ControlPoint& point) {
    AppendRight(out, point.name, static_cast<int>(kNameWidth));
    AppendFixedKeepingGap(out, point.X, kNormalisedWidths.x, 3);
    AppendFixedKeepingGap(out, point.Y, kNormalisedWidths.y, 3);
    AppendFixedKeepingGap(out, point.H, kNormalisedWidths.h, 3);
}
void AppendNormalisedPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kNormalisedWidths);
}
void AppendEntryPointLine(std::string& out, const ControlPoint& point) {
    AppendEntryPointLine(out, point.name, point.X, point.Y, point.H);
}
void AppendEntryPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kEntryWidths);
}

} // namespace kvlin
