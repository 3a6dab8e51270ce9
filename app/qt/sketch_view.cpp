#include "app/qt/sketch_view.h"

#include "paint/document_fonts.h"
#include "paint/painter_canvas.h"
#include "core/text/errors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace kvlin {

namespace {

constexpr double kZoomStep = 1.25;     // one notch of the wheel
constexpr double kFarthestOut = 0.02;  // of the fitted scale
constexpr double kNearestIn = 20000.0; // times the fitted scale

} // namespace

SketchView::SketchView(const ComputationRecord& record, QWidget* parent) : QWidget(parent), record_(record) {
    setObjectName(QStringLiteral("sketchView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    LoadDocumentFonts();
}

QString SketchView::hint() const {
    return QString::fromUtf8(
        "Схема строится по результатам полного вычисления: нажмите «ВЫЧИСЛИТЬ в файл Kvlin.txt»");
}

void SketchView::refresh() {
    if (record_.complete() && record_.generation() == shownGeneration_)
        return;
    shownGeneration_ = record_.complete() ? record_.generation() : 0;
    view_.reset();
    changed();
}

void SketchView::changed() {
    stale_ = true;
    update();
}

void SketchView::fitToWindow() {
    view_.reset();
    changed();
}

void SketchView::setMarks(const SketchMarks& marks) {
    options_.marks = marks;
    changed();
}

void SketchView::setDecimal(const std::string& decimal) {
    options_.decimal = decimal;
    changed();
}

void SketchView::zoomAt(QPointF at, double factor) {
    if (!layout_)
        return;
    MapView view = view_ ? *view_ : map_.view;
    const MapView fitted =
        FitView(record_, map_.frame, ScreenSketchStyle(), DeviceTextMeasure(*this, logicalDpiX()));
    const double k = std::clamp(view.unitsPerMetre * factor, fitted.unitsPerMetre * kFarthestOut,
                                fitted.unitsPerMetre * kNearestIn);
    // The ground point under `at` stays there.
    const Point2 c = map_.frame.centre();
    const double groundY = view.centreY + (at.x() - c.x) / view.unitsPerMetre;
    const double groundX = view.centreX - (at.y() - c.y) / view.unitsPerMetre;
    view.unitsPerMetre = k;
    view.centreY = groundY - (at.x() - c.x) / k;
    view.centreX = groundX + (at.y() - c.y) / k;
    view_ = view;
    changed();
}

void SketchView::panBy(QPointF by) {
    if (!layout_)
        return;
    MapView view = view_ ? *view_ : map_.view;
    view.centreY -= by.x() / view.unitsPerMetre;
    view.centreX += by.y() / view.unitsPerMetre;
    view_ = view;
    changed();
}

void SketchView::render() {
    stale_ = false;
    failure_.clear();
    layout_.reset();
    picture_ = QPixmap(size() * devicePixelRatioF());
    picture_.setDevicePixelRatio(devicePixelRatioF());
    picture_.fill(Qt::white);
    if (!record_.complete() || width() < 50 || height() < 50)
        return;
    QPainter painter(&picture_);
    const double dpi = logicalDpiX();
    const DeviceTextMeasure measure(*this, dpi);
    const SketchStyle style = ScreenSketchStyle();
    const Rect frame{0.5, 0.5, width() - 1.0, height() - 1.0};
    try {
        SketchLayout layout = LayoutSketch(record_, frame, style, measure, view_, options_);
        PainterCanvas canvas(painter, dpi);
        DrawSketch(layout, record_, style, canvas);
        map_ = layout.map;
        layout_ = std::move(layout);
    } catch (const UserError& error) {
        failure_ = QString::fromUtf8(error.what());
    }
}

void SketchView::paintEvent(QPaintEvent*) {
    if (stale_)
        render();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Files changed since the computation: its sketch no longer shows what they hold.
    const std::optional<std::string> changed = record_.filesChanged();
    if (!record_.complete() || !failure_.isEmpty() || changed) {
        painter.setPen(palette().color(QPalette::WindowText));
        const QString text = changed
                                 ? QString::fromUtf8(FilesChangedMessage(*changed) + ".\n" + kComputeAgain)
                             : failure_.isEmpty() ? hint()
                                                  : failure_;
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    painter.drawPixmap(dragOffset_, picture_);
}

void SketchView::resizeEvent(QResizeEvent*) { changed(); }

void SketchView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoomAt(event->position(), std::pow(kZoomStep, notches));
    event->accept();
}

void SketchView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !layout_)
        return;
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void SketchView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    // The picture follows the mouse; the sketch is laid out anew when the mouse is let go.
    dragOffset_ = event->position() - dragFrom_;
    update();
}

void SketchView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    const QPointF by = event->position() - dragFrom_;
    dragOffset_ = {};
    if (by != QPointF())
        panBy(by);
    else
        update();
}

void SketchView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fitToWindow();
}

} // namespace kvlin
