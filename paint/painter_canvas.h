#pragma once
// The drawing's primitives on a QPainter: a PDF page, a printer's page, an image or the window. The
// drawing's units are turned into the device's here, so that fonts are set at their true size on every
// device (scaling the painter would scale the fonts' hinting too).
#include "paint/document_fonts.h"
#include "documents/canvas.h"

class QPainter;

namespace kvlin {

class PainterCanvas final : public Canvas {
public:
    // `unitsPerInch`: the drawing's units to the inch (25.4 for millimetres on paper, the device's
    // resolution for its pixels).
    PainterCanvas(QPainter& painter, double unitsPerInch);

    void polyline(std::span<const Point2> points, const Pen& pen) override;
    void polygon(std::span<const Point2> points, const Pen& pen, Shading fill) override;
    void circle(Point2 centre, double radius, const Pen& pen, Shading fill) override;
    void text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) override;
    void clip(const std::optional<Rect>& area) override;
    void blank(const Rect& area) override;

private:
    void usePen(const Pen& pen, Shading fill);

    QPainter& painter_;
    DocumentFonts fonts_;
    double scale_; // device units per drawing unit
};

} // namespace kvlin
