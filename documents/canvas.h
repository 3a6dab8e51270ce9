#pragma once
// What a drawing or a typeset page is made of, so that one code serves every surface: a PDF page, a printer,
// an image, the window, or an SVG file. A surface measures text for the layout and draws these
// primitives in the drawing's units.
#include "documents/drawing_geometry.h"

#include <optional>
#include <span>
#include <string_view>

namespace kvlin {

enum class Ink { Black, Grey, Red };

struct Pen {
    Ink ink = Ink::Black;
    double width = 0.25;
    bool dashed = false;
};

// What a closed figure is filled with: nothing, the paper's colour (it hides what lies under it), or
// the pen's ink.
enum class Shading { None, Paper, Ink };

struct TextStyle {
    double size = 2.5; // the font's size (its em) in the drawing's units
    bool bold = false;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of the text set in the style.
    virtual double width(std::string_view text, const TextStyle& style) const = 0;
    // Above and below the baseline.
    virtual double ascent(const TextStyle& style) const = 0;
    virtual double descent(const TextStyle& style) const = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void polyline(std::span<const Point2> points, const Pen& pen) = 0;
    virtual void polygon(std::span<const Point2> points, const Pen& pen, Shading fill) = 0;
    virtual void circle(Point2 centre, double radius, const Pen& pen, Shading fill) = 0;
    // Text whose baseline starts at `at`; stays text on every surface that has text.
    virtual void text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) = 0;
    // What is drawn from now on is cut to the area (nothing: not cut).
    virtual void clip(const std::optional<Rect>& area) = 0;
    // Covers the area with the paper's colour, with no outline, so that a name set over lines stays
    // readable. A surface without a paper of its own may leave it out.
    virtual void blank(const Rect& area) { (void)area; }
};

} // namespace kvlin
