#pragma once
// The two fixed-column layouts of a catalogue point line.
//
// Normalised layout (written by the normalisation): name right-aligned in 8 bytes, X in 11, Y in 12,
// H in 10, three decimals each. Entry layout (written by point entry and deletion, and by the
// computation for the point lines of the coordinate file Kvlin.txt, which are appended to the
// catalogue as they are): name in 8, X in 14, Y in 14, H in 10.
//
// A number that fills or overflows its field still gets one blank before it (a 7-digit X is ordinary
// in real coordinate systems), so the line grows by a column instead of running into the field on its
// left, and every written line reads back.
#include "catalogue/control_point.h"
#include "core/text/line_streams.h"

#include <string>
#include <string_view>

namespace kvlin {

// The widths of the number fields of a point line, in bytes (the name's is kNameWidth).
struct PointFieldWidths {
    int x, y, h;
};
inline constexpr PointFieldWidths kNormalisedWidths{11, 12, 10};
inline constexpr PointFieldWidths kEntryWidths{14, 14, 10};

// A point line as read from a file: the name and the three number tokens, as text.
struct PointLineTokens {
    std::string_view name, x, y, h;
};

void AppendNormalisedPointLine(std::string& out, const ControlPoint& point);
void AppendNormalisedPointLine(std::string& out, const PointLineTokens& point);
void AppendEntryPointLine(std::string& out, const ControlPoint& point);
void AppendEntryPointLine(std::string& out, const PointLineTokens& point);
// The name as it comes (a traverse point's 8-byte field from the statement, right-aligned there).
void AppendEntryPointLine(std::string& out, std::string_view name, double x, double y, double h);
// The same line written straight into a sink's buffer.
void WriteEntryPointLine(LineBuilder& builder, std::string_view name, double x, double y, double h);

} // namespace kvlin
