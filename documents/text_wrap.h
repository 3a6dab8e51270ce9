#pragma once
// Lines of a text set in a given width: broken between words, a word too long for a line broken
// between its characters. Nothing of the text is left out.
#include "documents/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvlin {

// At least one line (an empty one for an empty text).
std::vector<std::string> WrapText(std::string_view text, double width, const TextStyle& style,
                                  const TextMeasure& measure);

// The text cut to the width, with "…" where something was left out (for a one-line running header).
std::string ElidedText(std::string_view text, double width, const TextStyle& style,
                       const TextMeasure& measure);

// The style made smaller where the text would be wider than `width`, so that it fits.
TextStyle FittedStyle(std::string_view text, double width, TextStyle style, const TextMeasure& measure);

// The width of the widest word of a text.
double WidestWord(std::string_view text, const TextStyle& style, const TextMeasure& measure);

} // namespace kvlin
