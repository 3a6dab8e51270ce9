#pragma once
// A drawing written as an SVG file: the same primitives as every other surface, in millimetres, text
// kept as text in DejaVu Sans. Lines of the file end with CR LF, as every text file the program writes.
#include "core/text/line_streams.h"
#include "documents/canvas.h"

#include <string>
#include <string_view>

namespace kvlin {

class SvgCanvas final : public Canvas {
public:
    // Writes the file's opening: a page of the size given, in millimetres, white, with its title.
    SvgCanvas(LineSink& out, double widthMm, double heightMm, std::string_view title);
    // Writes the file's end.
    void finish();

    void polyline(std::span<const Point2> points, const Pen& pen) override;
    void polygon(std::span<const Point2> points, const Pen& pen, Shading fill) override;
    void circle(Point2 centre, double radius, const Pen& pen, Shading fill) override;
    void text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) override;
    void clip(const std::optional<Rect>& area) override;
    void blank(const Rect& area) override;

private:
    void points(std::span<const Point2> points);
    void stroke(const Pen& pen, std::string_view fill);
    void number(double value);
    void writeLine();

    LineSink& out_;
    std::string line_;
    int clips_ = 0;
    bool clipped_ = false;
};

// Text as XML character data: markup characters escaped, bytes that are no UTF-8 text as U+FFFD, control
// characters as '?', so that a name of any bytes keeps the file well-formed.
std::string XmlText(std::string_view text);

} // namespace kvlin
