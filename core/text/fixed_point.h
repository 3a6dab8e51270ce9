#pragma once
// The fixed-point writer: the one writer of every number the system puts into a file, a pane or a
// document.
//
// A fixed-point number has exactly `decimals` digits after a '.', no point when decimals is 0, no
// '+' and no thousands separator. It is the exact binary value rounded to the nearest, a half away
// from zero, and a negative value keeps its minus sign even when every digit is zero (-0.000).
// (printf rounds halves to even, and streams follow the locale: neither gives this rule.) A number is
// right-aligned in its field by leading blanks, as every field is (core/text/fields.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace kvlin {

void AppendFixed(std::string& out, double value, int width, int decimals);
// The same, but a number that fills or overflows its field still gets one blank before it, so that it
// never runs into the item on its left and the line always reads back.
void AppendFixedKeepingGap(std::string& out, double value, int width, int decimals);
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

// The number written straight into a line buffer at `out`, which must have room for FieldRoom(width)
// bytes; returns the end of what it wrote. A fixed-point number is never longer than kLongestFixed bytes.
inline constexpr int kLongestFixed = 340;
inline constexpr std::size_t FieldRoom(int width) {
    return static_cast<std::size_t>(width > kLongestFixed ? width : kLongestFixed);
}
// `gap`: the fewest blanks before the number (1 keeps it off the item on its left).
char* WriteFixed(char* out, double value, int width, int decimals, int gap = 0);

} // namespace kvlin
