#pragma once
// The sketch of the last complete computation in the window ("Схема"): drawn by the same layout as the
// printed one, at the window's own sizes. The wheel zooms about the point under the mouse, dragging
// moves the drawing, a double click (or fitToWindow) fits the whole traverse in again. Before a
// complete computation it shows a one-line hint.
#include "documents/computation_record.h"
#include "documents/sketch_layout.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace kvlin {

class SketchView : public QWidget {
    Q_OBJECT

public:
    // `record` outlives the view.
    explicit SketchView(const ComputationRecord& record, QWidget* parent = nullptr);

    // Takes in a new complete computation (fitted anew) or the loss of one; nothing else changes.
    void refresh();
    void fitToWindow();
    // Zooms by `factor` keeping the ground point under `at` (a point of the view) where it is.
    void zoomAt(QPointF at, double factor);
    // Moves the drawing by `by` pixels.
    void panBy(QPointF by);
    // A station and a line to show in red (what another part of the program finds).
    void setMarks(const SketchMarks& marks);
    // The decimal separator of the numbers in the legend, as the window writes numbers.
    void setDecimal(const std::string& decimal);

    // A complete computation whose files are still as it left them: otherwise the view says why not.
    bool showsSketch() const { return record_.complete() && !record_.filesChanged(); }
    bool fitted() const { return !view_; }
    // The map as last drawn: where each ground point stands in the view.
    const MapTransform& map() const { return map_; }
    // The layout as last drawn (names, scale bar, captions).
    const std::optional<SketchLayout>& layout() const { return layout_; }
    QString hint() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Lays the sketch out and draws it into the picture kept for repaints and drags.
    void render();
    void changed();

    const ComputationRecord& record_;
    unsigned shownGeneration_ = 0;
    std::optional<MapView> view_; // nothing while fitted to the window
    SketchOptions options_;
    MapTransform map_;
    std::optional<SketchLayout> layout_;
    QPixmap picture_;
    bool stale_ = true;
    QString failure_; // why the stations could not be read
    bool dragging_ = false;
    QPointF dragFrom_, dragOffset_;
};

} // namespace kvlin
