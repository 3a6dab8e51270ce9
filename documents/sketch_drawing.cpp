// DrawSketch: the layout and the stations read once more, in order, onto any surface.
#include "core/text/fields.h"
#include "documents/round_numbers.h"
#include "documents/sketch_layout.h"
#include "documents/symbol_thinning.h"

#include <cmath>
#include <vector>

namespace kvlin {

namespace {

void Arrowhead(Canvas& canvas, Point2 from, Point2 to, double size, const Pen& pen) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length == 0)
        return;
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    const Point2 base{to.x - ux * size, to.y - uy * size};
    const Point2 head[] = {to,
                           {base.x - uy * size / 3, base.y + ux * size / 3},
                           {base.x + uy * size / 3, base.y - ux * size / 3}};
    canvas.polygon(head, pen, Shading::Ink);
}

void Triangle(Canvas& canvas, Point2 centre, double side, const Pen& pen) {
    const double h = side * std::sqrt(3.0) / 2;
    const Point2 corners[] = {{centre.x, centre.y - 2 * h / 3},
                              {centre.x - side / 2, centre.y + h / 3},
                              {centre.x + side / 2, centre.y + h / 3}};
    canvas.polygon(corners, pen, Shading::Paper);
    canvas.circle(centre, pen.width, pen, Shading::Ink);
}

// The measured lines as polylines of bounded length: points that fall on the last one drawn are left
// out, and so are runs of lines outside the area, so that a long traverse costs what its drawing shows.
class TraversePath {
public:
    TraversePath(Canvas& canvas, const Rect& area, const Pen& pen)
        : canvas_(canvas), area_(area.inflated(pen.width * 4)), pen_(pen), tolerance_(pen.width / 2) {
        points_.reserve(kChunk);
    }
    void to(Point2 p) {
        if (started_) {
            const Rect bounds{std::min(last_.x, p.x), std::min(last_.y, p.y), std::fabs(p.x - last_.x),
                              std::fabs(p.y - last_.y)};
            if (!area_.intersects(bounds.inflated(tolerance_))) { // the line is out of sight
                flush();
                last_ = p;
                return;
            }
            if (!points_.empty() && std::hypot(p.x - points_.back().x, p.y - points_.back().y) < tolerance_) {
                pending_ = p;
                hasPending_ = true;
                last_ = p;
                return;
            }
            if (points_.empty())
                points_.push_back(last_);
        }
        started_ = true;
        hasPending_ = false;
        points_.push_back(p);
        last_ = p;
        if (points_.size() == kChunk) {
            flush();
            points_.push_back(last_);
        }
    }
    void flush() {
        if (hasPending_) {
            points_.push_back(pending_);
            hasPending_ = false;
        }
        if (points_.size() >= 2)
            canvas_.polyline(points_, pen_);
        points_.clear();
    }

private:
    static constexpr std::size_t kChunk = 512;
    Canvas& canvas_;
    Rect area_;
    Pen pen_;
    double tolerance_;
    std::vector<Point2> points_;
    Point2 last_, pending_;
    bool started_ = false, hasPending_ = false;
};

// Each symbol of the key drawn as the map draws it, and its meaning beside it.
void DrawKey(const SketchLayout& layout, const SketchStyle& style, Canvas& canvas) {
    for (const KeyEntry& e : layout.key) {
        const Point2 middle{(e.from.x + e.to.x) / 2, (e.from.y + e.to.y) / 2};
        const Point2 segment[] = {e.from, e.to};
        switch (e.symbol) {
        case KeySymbol::ControlPoint:
            Triangle(canvas, middle, style.triangleSide, Pen{Ink::Black, style.lineWidth * 0.8, false});
            break;
        case KeySymbol::TraversePoint:
            canvas.polyline(segment, Pen{Ink::Black, style.lineWidth, false});
            canvas.circle(middle, style.pointRadius, Pen{Ink::Black, style.lineWidth * 0.8, false},
                          Shading::Paper);
            break;
        case KeySymbol::Direction:
            canvas.polyline(segment, Pen{Ink::Black, style.thinLineWidth, true});
            break;
        case KeySymbol::Misclosure: {
            const Pen pen{Ink::Red, style.vectorWidth, false};
            canvas.polyline(segment, pen);
            Arrowhead(canvas, e.from, e.to, style.triangleSide * 0.9, pen);
            break;
        }
        case KeySymbol::SuspectStation:
            canvas.circle(middle, style.triangleSide * 0.55, Pen{Ink::Red, style.lineWidth * 2, false},
                          Shading::None);
            break;
        case KeySymbol::SuspectLine:
            canvas.polyline(segment, Pen{Ink::Red, style.lineWidth * 2.5, false});
            break;
        }
        canvas.text(e.textAt, e.text, style.caption, Ink::Black);
    }
}

void DrawLegend(const SketchLayout& layout, const SketchStyle& style, Canvas& canvas) {
    const Pen pen{Ink::Black, style.thinLineWidth, false};
    const Point2 separator[] = {{layout.legend.left, layout.legend.top},
                                {layout.legend.right(), layout.legend.top}};
    canvas.polyline(separator, pen);

    // The scale bar: two halves, the first filled, with its length under its ends.
    const ScaleBar& bar = layout.scaleBar;
    const Point2 o = bar.origin;
    const double half = bar.length / 2, h = bar.height;
    const Point2 firstHalf[] = {{o.x, o.y - h}, {o.x + half, o.y - h}, {o.x + half, o.y}, {o.x, o.y}};
    const Point2 secondHalf[] = {
        {o.x + half, o.y - h}, {o.x + bar.length, o.y - h}, {o.x + bar.length, o.y}, {o.x + half, o.y}};
    canvas.polygon(firstHalf, pen, Shading::Ink);
    canvas.polygon(secondHalf, pen, Shading::Paper);
    canvas.text(bar.zeroAt, "0", style.caption, Ink::Black);
    canvas.text(bar.lengthAt, bar.lengthText, style.caption, Ink::Black);

    Point2 at = layout.captionsAt;
    for (const std::string& caption : layout.captions) {
        canvas.text(at, caption, layout.captionStyle, Ink::Black);
        at.y += layout.captionLine;
    }
    DrawKey(layout, style, canvas);
}

void DrawNorthArrow(const SketchLayout& layout, const SketchStyle& style, Canvas& canvas) {
    const Point2 tip = layout.northArrowTip;
    const Pen pen{Ink::Black, style.thinLineWidth, false};
    const Point2 shaft[] = {{tip.x, tip.y + style.northArrowLength}, tip};
    canvas.polyline(shaft, pen);
    Arrowhead(canvas, shaft[0], tip, style.northArrowLength / 3, pen);
    canvas.text(layout.northLetterAt, kNorthLetter, style.caption, Ink::Black);
}

} // namespace

void DrawSketch(const SketchLayout& layout, const ComputationRecord& record, const SketchStyle& style,
                Canvas& canvas) {
    const RecordedTraverse& t = record.traverse();
    const Pen framePen{Ink::Black, style.thinLineWidth, false};
    const Point2 border[] = {{layout.frame.left, layout.frame.top},
                             {layout.frame.right(), layout.frame.top},
                             {layout.frame.right(), layout.frame.bottom()},
                             {layout.frame.left, layout.frame.bottom()},
                             {layout.frame.left, layout.frame.top}};
    canvas.polyline(border, framePen);
    DrawLegend(layout, style, canvas);

    canvas.clip(layout.map.frame);
    // The directions to control points 1 and 4.
    for (const DirectionLine& d : layout.directions) {
        const Point2 segment[] = {d.from, d.to};
        const Pen pen{Ink::Black, style.thinLineWidth, true};
        canvas.polyline(segment, pen);
        if (!d.toPoint)
            Arrowhead(canvas, d.from, d.to, style.triangleSide, Pen{Ink::Black, style.thinLineWidth, false});
    }

    // The measured lines, then the symbols over them.
    const Pen linePen{Ink::Black, style.lineWidth, false};
    {
        TraversePath path(canvas, layout.map.frame, linePen);
        StationSpool::Reader reader = record.stations();
        RecordedStation s;
        while (reader.next(s))
            path.to(layout.map(s.x, s.y));
        path.to(layout.map(t.endX, t.endY));
        path.flush();
    }
    for (const long long k : layout.marks.lines) {
        if (k < 0 || k >= record.stationCount())
            continue;
        const RecordedStation from = record.station(k);
        Point2 segment[] = {layout.map(from.x, from.y), layout.map(t.endX, t.endY)};
        if (k + 1 < record.stationCount()) {
            const RecordedStation to = record.station(k + 1);
            segment[1] = layout.map(to.x, to.y);
        }
        canvas.polyline(segment, Pen{Ink::Red, style.lineWidth * 2.5, false});
    }
    {
        const Pen symbolPen{Ink::Black, style.lineWidth * 0.8, false};
        const Rect visible = layout.map.frame.inflated(style.pointRadius);
        SymbolThinning thinning(style.pointRadius);
        auto label = layout.labels.begin();
        while (label != layout.labels.end() && label->station < 0)
            ++label;
        StationSpool::Reader reader = record.stations();
        RecordedStation s;
        for (long long k = 0; reader.next(s); ++k) {
            const Point2 p = layout.map(s.x, s.y);
            bool named = false;
            while (label != layout.labels.end() && label->station < k)
                ++label;
            if (label != layout.labels.end() && label->station == k)
                named = true;
            // Control point 2 has its triangle.
            const bool shown = k > 0 && !layout.namedPointsOnly && thinning.shows(p);
            if ((shown || (named && k > 0)) && visible.contains(p))
                canvas.circle(p, style.pointRadius, symbolPen, Shading::Paper);
        }
    }
    for (const ControlSymbol& c : layout.controlPoints)
        Triangle(canvas, c.at, style.triangleSide, Pen{Ink::Black, style.lineWidth * 0.8, false});
    if (layout.marks.station) {
        const long long k = *layout.marks.station;
        std::optional<Point2> at;
        if (k >= 0 && k < record.stationCount()) {
            const RecordedStation s = record.station(k);
            at = layout.map(s.x, s.y);
        } else if (k == record.stationCount()) {
            at = layout.map(t.third.X, t.third.Y);
        }
        if (at)
            canvas.circle(*at, style.triangleSide, Pen{Ink::Red, style.lineWidth * 2, false}, Shading::None);
    }

    // The misclosure the statement judges at control point 3, enlarged.
    if (layout.misclosure) {
        const Pen pen{Ink::Red, style.vectorWidth, false};
        const Point2 segment[] = {layout.misclosure->from, layout.misclosure->to};
        canvas.polyline(segment, pen);
        Arrowhead(canvas, segment[0], segment[1], style.triangleSide * 0.9, pen);
    }

    for (const PlacedLabel& l : layout.labels) {
        if (l.overLines)
            canvas.blank(l.box.inflated(style.labelGap / 2));
        canvas.text(l.baseline, l.text, style.label, l.marked ? Ink::Red : Ink::Black);
    }
    canvas.clip(std::nullopt);
    DrawNorthArrow(layout, style, canvas);
}

} // namespace kvlin
