#pragma once
// The entry layout of a point line: name in 8 bytes, X in 14, Y in 14, H in 10, three decimals each.
// The coordinate file Kvlin.txt writes its points in it, because they are appended to the catalogue as
// they are; point entry and deletion write the catalogue's lines in it too.
//
// A number that fills or overflows its field still gets one blank before it (a 7-digit X is ordinary
// in real coordinate systems), so the line grows by a column instead of running into the field on its
// left, and every written line reads back.
#include "core/text/line_streams.h"

#include <string>
#include <string_view>

namespace kvlin {

// The widths of the number fields of a point line, in bytes (the name's is kNameWidth).
struct PointFieldWidths {
    int x, y, h;
};
inline constexpr PointFieldWidths kEntryWidths{14, 14, 10};

// The name as it comes (a traverse point's 8-byte field from the statement, right-aligned there).
void AppendEntryPointLine(std::string& out, std::string_view name, double x, double y, double h);
// The same line written straight into a sink's buffer.
void WriteEntryPointLine(LineBuilder& builder, std::string_view name, double x, double y, double h);

} // namespace kvlin
