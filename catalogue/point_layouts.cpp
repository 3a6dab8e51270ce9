#include "catalogue/point_layouts.h"

#include "core/text/fields.h"

namespace kvlin {

namespace {

struct Widths {
    int x, y, h;
};
constexpr Widths kNormalised{11, 12, 10};
constexpr Widths kEntry{14, 14, 10};

void AppendPointLine(std::string& out, std::string_view name, double x, double y, double h, Widths widths) {
    AppendRight(out, name, static_cast<int>(kNameWidth));
    AppendFixedKeepingGap(out, x, widths.x, 3);
    AppendFixedKeepingGap(out, y, widths.y, 3);
    AppendFixedKeepingGap(out, h, widths.h, 3);
}

void AppendPointLine(std::string& out, const PointLineTokens& point, Widths widths) {
    AppendRight(out, point.name, static_cast<int>(kNameWidth));
    AppendFixedTokenKeepingGap(out, point.x, widths.x, 3);
    AppendFixedTokenKeepingGap(out, point.y, widths.y, 3);
    AppendFixedTokenKeepingGap(out, point.h, widths.h, 3);
}

} // namespace

void AppendNormalisedPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point.name, point.X, point.Y, point.H, kNormalised);
}
void AppendNormalisedPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kNormalised);
}
void AppendEntryPointLine(std::string& out, const ControlPoint& point) {
    AppendPointLine(out, point.name, point.X, point.Y, point.H, kEntry);
}
void AppendEntryPointLine(std::string& out, std::string_view name, double x, double y, double h) {
    AppendPointLine(out, name, x, y, h, kEntry);
}
void AppendEntryPointLine(std::string& out, const PointLineTokens& point) {
    AppendPointLine(out, point, kEntry);
}

} // namespace kvlin
