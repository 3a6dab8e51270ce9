#pragma once
// The printed documents' font (DejaVu Sans) measured without a font engine: its ascent and descent as Qt
// sets it on paper, to a few thousandths of a millimetre, and its width only roughly (an average advance a
// character). It serves what needs the documents' sizes without Qt: the scale at which the sketch page
// draws a traverse, which depends on the heights of its title and legend lines only. Nothing that places
// text by its width should use it.
#include "documents/canvas.h"

namespace kvlin {

class NominalTextMeasure final : public TextMeasure {
public:
    double width(std::string_view text, const TextStyle& style) const override;
    double ascent(const TextStyle& style) const override { return style.size * kAscent; }
    double descent(const TextStyle& style) const override { return style.size * kDescent; }

    // In ems.
    static constexpr double kAscent = 0.92736;
    static constexpr double kDescent = 0.23561;
    static constexpr double kAverageAdvance = 0.62;
};

} // namespace kvlin
