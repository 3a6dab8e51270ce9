#include "core/traverse/entry_point_line.h"

#include "core/text/fields.h"

namespace kvlin {

void AppendEntryPointLine(std::string& out, std::string_view name, double x, double y, double h) {
    AppendRight(out, name, static_cast<int>(kNameWidth));
    AppendFixedKeepingGap(out, x, kEntryWidths.x, 3);
    AppendFixedKeepingGap(out, y, kEntryWidths.y, 3);
    AppendFixedKeepingGap(out, h, kEntryWidths.h, 3);
}

void WriteEntryPointLine(LineBuilder& builder, std::string_view name, double x, double y, double h) {
    FieldLine(builder)
        .right(name, static_cast<int>(kNameWidth))
        .fixedKeepingGap(x, kEntryWidths.x, 3)
        .fixedKeepingGap(y, kEntryWidths.y, 3)
        .fixedKeepingGap(h, kEntryWidths.h, 3)
        .end();
}

} // namespace kvlin
