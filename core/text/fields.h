#pragma once
// Fixed-width fields: the one writer of every column the system puts into a file or a pane.
//
// A field is right-aligned by leading blanks to a width counted in bytes of the UTF-8 text (a
// Cyrillic letter counts two); a longer item is written whole, an empty one gives `width` blanks.
// Numbers in fields are written by the fixed-point writer.
#include "core/text/fixed_point.h"
#include "core/text/line_streams.h"
#include "core/text/trim.h"

#include <string>
#include <string_view>

namespace kvlin {

void AppendRight(std::string& out, std::string_view item, int width);
void AppendInteger(std::string& out, long long value, int width);

// The same fields written straight into a line buffer at `out`, which must have room for
// FieldRoom(width) bytes (FieldRoom(width) or the item's length for WriteRight); each returns the end of
// what it wrote.
char* WriteRight(char* out, std::string_view item, int width);
char* WriteInteger(char* out, long long value, int width);

// One line of fields written straight into a sink's buffer (see LineBuilder): each field makes its
// room first, so the line may grow past any width.
class FieldLine {
public:
    explicit FieldLine(LineBuilder& builder, std::size_t expected = 160)
        : builder_(builder), at_(builder.begin(expected)) {}
    FieldLine& text(std::string_view item) { return right(item, 0); }
    FieldLine& right(std::string_view item, int width) {
        at_ = WriteRight(builder_.room(at_, item.size() + FieldRoom(width)), item, width);
        return *this;
    }
    FieldLine& fixed(double value, int width, int decimals) {
        at_ = WriteFixed(builder_.room(at_, FieldRoom(width)), value, width, decimals);
        return *this;
    }
    FieldLine& fixedKeepingGap(double value, int width, int decimals) {
        at_ = WriteFixed(builder_.room(at_, FieldRoom(width) + 1), value, width, decimals, 1);
        return *this;
    }
    FieldLine& integer(long long value, int width) {
        at_ = WriteInteger(builder_.room(at_, FieldRoom(width)), value, width);
        return *this;
    }
    void end() { builder_.end(at_); }

private:
    LineBuilder& builder_;
    char* at_;
};

// The field of a point name: names are at most 8 bytes in every file, and every reader takes the name
// from the first 8 bytes of its line.
inline constexpr std::size_t kNameWidth = 8;

} // namespace kvlin
