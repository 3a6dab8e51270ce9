#include "paint/painter_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kvlin {

namespace {

QColor Colour(Ink ink) {
    switch (ink) {
    case Ink::Black:
        return QColor(0, 0, 0);
    case Ink::Grey:
        return QColor(0x77, 0x77, 0x77);
    case Ink::Red:
        return QColor(0xd0, 0, 0);
    }
    return QColor(0, 0, 0);
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double unitsPerInch)
    : painter_(painter), fonts_(unitsPerInch), scale_(painter.device()->logicalDpiX() / unitsPerInch) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterCanvas::usePen(const Pen& pen, Shading fill) {
    QPen qpen(Colour(pen.ink));
    qpen.setWidthF(pen.width * scale_);
    qpen.setJoinStyle(Qt::RoundJoin);
    qpen.setCapStyle(Qt::RoundCap);
    if (pen.dashed)
        qpen.setDashPattern({8, 5}); // in pen widths
    painter_.setPen(qpen);
    switch (fill) {
    case Shading::None:
        painter_.setBrush(Qt::NoBrush);
        break;
    case Shading::Paper:
        painter_.setBrush(Qt::white);
        break;
    case Shading::Ink:
        painter_.setBrush(Colour(pen.ink));
        break;
    }
}

void PainterCanvas::polyline(std::span<const Point2> points, const Pen& pen) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        polygon.append(QPointF(p.x * scale_, p.y * scale_));
    usePen(pen, Shading::None);
    painter_.drawPolyline(polygon);
}

void PainterCanvas::polygon(std::span<const Point2> points, const Pen& pen, Shading fill) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        polygon.append(QPointF(p.x * scale_, p.y * scale_));
    usePen(pen, fill);
    painter_.drawPolygon(polygon);
}

void PainterCanvas::circle(Point2 centre, double radius, const Pen& pen, Shading fill) {
    usePen(pen, fill);
    painter_.drawEllipse(QPointF(centre.x * scale_, centre.y * scale_), radius * scale_, radius * scale_);
}

void PainterCanvas::text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) {
    painter_.setFont(fonts_(style));
    painter_.setPen(Colour(ink));
    painter_.drawText(QPointF(at.x * scale_, at.y * scale_), QString::fromUtf8(text));
}

void PainterCanvas::blank(const Rect& area) {
    painter_.fillRect(
        QRectF(area.left * scale_, area.top * scale_, area.width * scale_, area.height * scale_), Qt::white);
}

void PainterCanvas::clip(const std::optional<Rect>& area) {
    if (!area) {
        painter_.setClipping(false);
        return;
    }
    painter_.setClipRect(
        QRectF(area->left * scale_, area->top * scale_, area->width * scale_, area->height * scale_));
}

} // namespace kvlin
