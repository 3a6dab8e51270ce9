#pragma once
// Fixed-width fields and fixed-point numbers: the one writer for every number and column the system
// puts into a file or a pane.
//
// A field is right-aligned by leading blanks to a width counted in bytes of the UTF-8 text (a
// Cyrillic letter counts two); a longer item is written whole, an empty one gives `width` blanks.
//
// A fixed-point number has exactly `decimals` digits after a '.', no point when decimals is 0, no
// '+' and no thousands separator. It is the exact binary value rounded to the nearest, a half away
// from zero, and a negative value keeps its minus sign even when every digit is zero (-0.000).
// (printf rounds halves to even, and streams follow the locale: neither gives this rule.)
#include "core/text/line_streams.h"

#include <string>
#include <string_view>

namespace kvlin {

void AppendRight(std::string& out, std::string_view item, int width);
void AppendFixed(std::string& out, double value, int width, int decimals);
// The same, but a number that fills or overflows its field still gets one blank before it, so that it
// never runs into the item on its left and the line always reads back.
void AppendFixedKeepingGap(std::string& out, double value, int width, int decimals);
void AppendInteger(std::string& out, long long value, int width);
// The digits the writer gives a value with `decimals` places, as a signed integer (-49.3233 with 3
// decimals is -49323): what a document adds up is exactly what it prints. False where that does not fit
// in 63 bits or is not a number.
bool FixedScaled(double value, int decimals, long long& scaled);

// The same for a number given as the token it was read from (which must be a number). A token that
// already is the text the writer gives its value, such as "593718.950" with 3 decimals, is copied as
// it stands: with at most 15 significant digits, reading it and writing it again gives it back.
void AppendFixedToken(std::string& out, std::string_view token, int width, int decimals);
void AppendFixedTokenKeepingGap(std::string& out, std::string_view token, int width, int decimals);
// Whether the token is the fixed-point text, with this many decimals, of the value it stands for.
bool IsFixedPointText(std::string_view token, int decimals);

// The same fields written straight into a line buffer at `out`, which must have room for
// FieldRoom(width) bytes (FieldRoom(width) or the item's length for WriteRight); each returns the end of
// what it wrote. A fixed-point number is never longer than kLongestFixed bytes.
inline constexpr int kLongestFixed = 340;
inline constexpr std::size_t FieldRoom(int width) {
    return static_cast<std::size_t>(width > kLongestFixed ? width : kLongestFixed);
}
char* WriteRight(char* out, std::string_view item, int width);
// `gap`: the fewest blanks before the number (1 keeps it off the item on its left).
char* WriteFixed(char* out, double value, int width, int decimals, int gap = 0);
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

// The text without the characters of codes 0 to 32 at both ends.
std::string_view TrimControl(std::string_view text);
// The text of a single-line field: every line break (CR LF, CR, LF, and the Unicode line and paragraph
// separators) and every tab becomes one blank, so text pasted into a field never breaks a line of a file.
std::string SingleLine(std::string_view text);
// The first n bytes of the text (all of it when shorter).
inline std::string_view FirstBytes(std::string_view text, std::size_t n) { return text.substr(0, n); }

} // namespace kvlin
