#include "catalogue/point_layouts.h"

#include "core/text/fields.h"

namespace kvlin {

namespace {

void AppendPointLine(std::string& out, std::string_view name, double x, double y, double h,
                     PointFieldWidths widths) {
    AppendRight(out, name, static_cast<int>(kNameWidth));
    AppendFixedKeepingGap(out, x, widths.x, 3);
    AppendFixedKeepingGap(out, y, widths.y, 3);
    AppendFixedKeepingGap(out, h, widths.h, 3);
}

void AppendPointLine(std::string& out, const PointLineTokens& point, PointFieldWidths widths) {
    AppendRight(out, point.name, static_cast<int>(kNameWidth));
    AppendFixedTokenKeepingGap(out, point.x, widths.x, 3);
    AppendFixedTokenKeepingGap(out, point.y, widths.y, 3);
    AppendFixedTokenKeepingGap(out, point.h, widths.h, 3);
}

} // namespace

void AppendNormalisedPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point.name, point.X, point.Y, point.H, kNormalisedWidths);
}
void AppendNormalisedPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kNormalisedWidths);
}
void AppendEntryPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point.name, point.X, point.Y, point.H, kEntryWidths);
}
void AppendEntryPointLine(std::string& out, std::string_view name, double x, double y, double h) {
    AppendPointLine(out, name, x, y, h, kEntryWidths);
}
void WriteEntryPointLine(LineBuilder& builder, std::string_view name, double x, double y, double h) {
    FieldLine(builder)
        .right(name, static_cast<int>(kNameWidth))
        .fixedKeepingGap(x, kEntryWidths.x, 3)
        .fixedKeepingGap(y, kEntryWidths.y, 3)
        .fixedKeepingGap(h, kEntryWidths.h, 3)
        .end();
}
void AppendEntryPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kEntryWidths);
}

} // namespace kvlin
