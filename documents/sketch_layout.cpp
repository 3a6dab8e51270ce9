#include "documents/sketch_layout.h"

#include "core/text/fields.h"
#include "documents/occupancy_grid.h"
#include "documents/round_numbers.h"
#include "documents/symbol_thinning.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kvlin {

SketchStyle PaperSketchStyle() {
    SketchStyle s;
    s.pointRadius = 0.9;
    s.triangleSide = 3.2;
    s.lineWidth = 0.3;
    s.thinLineWidth = 0.18;
    s.vectorWidth = 0.4;
    s.labelGap = 0.5;
    s.label = {2.5, false};
    s.caption = {2.8, false};
    s.cell = 0.4;
    s.margin = 8;
    s.northArrowLength = 14;
    s.scaleBarLength = 50;
    s.vectorLength = 16;
    s.farDirectionLength = 18;
    s.roundScale = true;
    return s;
}

SketchStyle ScreenSketchStyle() {
    SketchStyle s;
    s.pointRadius = 3.5;
    s.triangleSide = 11;
    s.lineWidth = 1.0; // a pixel: Qt's raster engine draws lines of at most one pixel its fast way
    s.thinLineWidth = 1;
    s.vectorWidth = 1.8;
    s.labelGap = 2;
    s.label = {11, false};
    s.caption = {11, false};
    s.cell = 2;
    s.margin = 28;
    s.northArrowLength = 40;
    s.scaleBarLength = 150;
    s.vectorLength = 60;
    s.farDirectionLength = 70;
    s.roundScale = false;
    return s;
}

namespace {

// The band of the legend: the scale bar with its figures on the left, up to four lines of captions
// beside it.
constexpr int kCaptionLines = 4;

double CaptionLine(const SketchStyle& style, const TextMeasure& measure) {
    return 1.15 * (measure.ascent(style.caption) + measure.descent(style.caption));
}

double LegendHeight(const SketchStyle& style, const TextMeasure& measure) {
    return (kCaptionLines + 0.6) * CaptionLine(style, measure);
}

Rect MapArea(const Rect& frame, double legendHeight) {
    return {frame.left, frame.top, frame.width, frame.height - legendHeight};
}

// The traverse's bounds with control points 1 and 4 where they are near enough to be drawn: within
// the traverse's own size of it. A far one is shown by its direction only.
struct Near {
    bool first = false, fourth = false;
};

double ExtentSize(const Extent& e) { return std::max({e.maxX - e.minX, e.maxY - e.minY, 1.0}); }

bool NearTo(const Extent& e, const ControlPoint& p) {
    const double size = ExtentSize(e);
    return p.X >= e.minX - size && p.X <= e.maxX + size && p.Y >= e.minY - size && p.Y <= e.maxY + size;
}

Near NearPoints(const RecordedTraverse& t) {
    return {NearTo(t.traverse, t.first), NearTo(t.traverse, t.fourth)};
}

Extent FittedExtent(const RecordedTraverse& t) {
    Extent e = t.traverse;
    const Near near = NearPoints(t);
    if (near.first)
        e.add(t.first.X, t.first.Y);
    if (near.fourth)
        e.add(t.fourth.X, t.fourth.Y);
    return e;
}

std::string Trimmed(std::string_view name) { return std::string(TrimControl(name)); }

// The traverse points whose names are tried, at most `room` of them, among those in the map: the ends of
// the traverse first, then by halving steps (Tk with more factors of two in k before the others), so
// that the names that fit are spread along the traverse whatever its length. Kept while the stations
// stream past, the best `room` so far in a heap.
class NameCandidates {
public:
    struct Candidate {
        int rank = 0;
        long long station = 0;
        Point2 at;
        RecordedStation recorded;
    };

    NameCandidates(std::size_t room, long long pointCount) : room_(room), pointCount_(pointCount) {}

    void offer(long long k, Point2 at, const RecordedStation& s) {
        if (k < 1 || k > pointCount_)
            return;
        Candidate c{Rank(k), k, at, s};
        if (heap_.size() < room_) {
            heap_.push_back(c);
            std::push_heap(heap_.begin(), heap_.end(), Better);
        } else if (Better(c, heap_.front())) {
            std::pop_heap(heap_.begin(), heap_.end(), Better);
            heap_.back() = c;
            std::push_heap(heap_.begin(), heap_.end(), Better);
        }
    }
    // Best first.
    std::vector<Candidate> inOrder() {
        std::sort(heap_.begin(), heap_.end(), Better);
        return std::move(heap_);
    }

private:
    int Rank(long long k) const {
        return k == 1 || k == pointCount_ ? 64 : std::countr_zero(static_cast<unsigned long long>(k));
    }
    // The heap keeps the worst on top: `Better` orders best first.
    static bool Better(const Candidate& a, const Candidate& b) {
        return a.rank != b.rank ? a.rank > b.rank : a.station < b.station;
    }

    std::size_t room_;
    long long pointCount_;
    std::vector<Candidate> heap_;
};

// Lays out what is drawn around the stations, then the names.
class Layouter {
public:
    Layouter(const ComputationRecord& record, const SketchStyle& style, const TextMeasure& measure,
             SketchLayout& layout)
        : record_(record), t_(record.traverse()), style_(style), measure_(measure), layout_(layout),
          grid_(layout.map.frame, style.cell), labelAscent_(measure.ascent(style.label)),
          labelHeight_(labelAscent_ + measure.descent(style.label)),
          candidates_(NameRoom(layout.map.frame, labelHeight_), t_.pointCount) {}

    void run();

private:
    Point2 at(double X, double Y) const { return layout_.map(X, Y); }
    const Rect& mapArea() const { return layout_.map.frame; }
    // Beyond this many tries a drawing is full: it holds at most a few thousand names.
    static std::size_t NameRoom(const Rect& area, double labelHeight) {
        const double capacity = area.width * area.height / (labelHeight * labelHeight * 3);
        return static_cast<std::size_t>(std::max(4096.0, 8 * capacity));
    }
    Rect symbolBox(Point2 p, bool control) const {
        const double r = control ? style_.triangleSide * 0.6 : style_.pointRadius;
        return Rect{p.x - r, p.y - r, 2 * r, 2 * r}.inflated(style_.lineWidth / 2);
    }

    void controlPoints();
    void directions();
    void northArrow();
    void scaleBar();
    void misclosure();
    void traverseLines();
    void names();
    // Tries the places around a point; true when the name went into one.
    bool place(std::string_view name, Point2 p, bool control, long long station, bool marked);

    const ComputationRecord& record_;
    const RecordedTraverse& t_;
    const SketchStyle& style_;
    const TextMeasure& measure_;
    SketchLayout& layout_;
    OccupancyGrid grid_;
    double labelAscent_, labelHeight_;
    NameCandidates candidates_;
};

void Layouter::run() {
    controlPoints();
    directions();
    northArrow();
    scaleBar();
    misclosure();
    traverseLines();
    names();
}

void Layouter::controlPoints() {
    const Near near = NearPoints(t_);
    auto add = [&](const ControlPoint& p) {
        for (const ControlSymbol& s : layout_.controlPoints)
            if (s.name == p.name) // a closed traverse names one point in two roles
                return;
        layout_.controlPoints.push_back({at(p.X, p.Y), p.name});
        grid_.markRect(symbolBox(layout_.controlPoints.back().at, true));
    };
    add(t_.second);
    add(t_.third);
    if (near.first)
        add(t_.first);
    if (near.fourth)
        add(t_.fourth);
}

void Layouter::directions() {
    const Near near = NearPoints(t_);
    auto add = [&](const ControlPoint& from, const ControlPoint& to, bool isNear) {
        DirectionLine line;
        line.from = at(from.X, from.Y);
        line.name = to.name;
        line.toPoint = isNear;
        if (isNear) {
            line.to = at(to.X, to.Y);
        } else { // a short arrow along the direction
            const double length = std::hypot(to.X - from.X, to.Y - from.Y);
            const double ux = (to.Y - from.Y) / length, uy = -(to.X - from.X) / length;
            line.to = {line.from.x + ux * style_.farDirectionLength,
                       line.from.y + uy * style_.farDirectionLength};
        }
        grid_.markSegment(line.from, line.to);
        layout_.directions.push_back(line);
    };
    add(t_.second, t_.first, near.first);
    add(t_.third, t_.fourth, near.fourth);
}

void Layouter::northArrow() {
    const Rect& area = mapArea();
    const double ascent = measure_.ascent(style_.caption);
    const double letter = ascent + measure_.descent(style_.caption);
    const double side = std::max(style_.northArrowLength / 4, measure_.width(kNorthLetter, style_.caption));
    const Point2 tip{area.right() - style_.margin / 2 - side, area.top + style_.margin / 3 + letter};
    layout_.northArrowTip = tip;
    layout_.northLetterAt = {tip.x - measure_.width(kNorthLetter, style_.caption) / 2,
                             tip.y - letter + ascent};
    grid_.markRect(
        {tip.x - side, tip.y - letter - side / 2, 2 * side, style_.northArrowLength + letter + side});
}

void Layouter::scaleBar() {
    const double k = layout_.map.view.unitsPerMetre;
    ScaleBar& bar = layout_.scaleBar;
    bar.metres = RoundDown125(style_.scaleBarLength / k);
    bar.length = bar.metres * k;
    const double line = CaptionLine(style_, measure_);
    const double zero = measure_.width("0", style_.caption);
    bar.height = line * 0.35;
    bar.origin = {layout_.legend.left + style_.margin / 2 + zero / 2, layout_.legend.top + 1.4 * line};
    bar.lengthText = RoundNumberText(bar.metres) + " м";
    const double below = bar.origin.y + measure_.ascent(style_.caption) + line * 0.15;
    bar.zeroAt = {bar.origin.x - zero / 2, below};
    bar.lengthAt = {bar.origin.x + bar.length - measure_.width(bar.lengthText, style_.caption) / 2, below};
    layout_.captionLine = line;
    layout_.captionsAt = {layout_.legend.left + style_.margin + style_.scaleBarLength + style_.margin,
                          layout_.legend.top + line};
}

void Layouter::misclosure() {
    const PassResult& first = t_.passes[0];
    const double f = std::hypot(first.fx, first.fy);
    if (!(f > 0) || !std::isfinite(f))
        return;
    const double k = layout_.map.view.unitsPerMetre;
    const double natural = f * k;
    double enlargement = 1;
    if (layout_.mapScale) {
        // On paper the vector gets a usual scale of its own, 1 : Nv.
        const double nv = RoundUpMapScale(f * 1000 / style_.vectorLength);
        if (nv < *layout_.mapScale)
            enlargement = *layout_.mapScale / nv;
    } else if (natural < style_.vectorLength / 2.5) {
        enlargement = RoundDown125(style_.vectorLength / natural);
    }
    MisclosureVector v;
    v.from = at(t_.third.X, t_.third.Y);
    v.to = {v.from.x + first.fy / f * natural * enlargement, v.from.y - first.fx / f * natural * enlargement};
    v.enlargement = enlargement;
    grid_.markSegment(v.from, v.to);
    layout_.misclosure = v;
}

void Layouter::traverseLines() {
    SymbolThinning thinning(style_.pointRadius);
    StationSpool::Reader reader = record_.stations();
    RecordedStation s;
    Point2 previous;
    for (long long k = 0; reader.next(s); ++k) {
        const Point2 p = at(s.x, s.y);
        if (k > 0) {
            grid_.markSegment(previous, p);
            if (thinning.shows(p))
                grid_.markRect(symbolBox(p, false));
            if (mapArea().contains(p) && k != layout_.marks.station)
                candidates_.offer(k, p, s);
        }
        previous = p;
    }
    grid_.markSegment(previous, at(t_.endX, t_.endY));
}

bool Layouter::place(std::string_view name, Point2 p, bool control, long long station, bool marked) {
    if (!mapArea().contains(p))
        return false;
    const double w = measure_.width(name, style_.label);
    const double ascent = labelAscent_, h = labelHeight_;
    const double clearance = grid_.clearance() + style_.lineWidth / 2;
    // Clear of the point's own symbol, whose cells are taken (a cell more for where its edge falls).
    const Rect symbol = symbolBox(p, control);
    const double r = symbol.width / 2 + clearance + style_.cell + style_.labelGap;
    // Top-left corners: upper right first, as a map names its points, then round the point.
    const Point2 corners[] = {
        {p.x + r, p.y - r - h},     {p.x + r, p.y - h / 2},     {p.x + r, p.y + r},
        {p.x - r - w, p.y - r - h}, {p.x - r - w, p.y - h / 2}, {p.x - r - w, p.y + r},
        {p.x - w / 2, p.y - r - h}, {p.x - w / 2, p.y + r},
    };
    for (const Point2& corner : corners) {
        const Rect box{corner.x, corner.y, w, h};
        if (!grid_.free(box.inflated(clearance)))
            continue;
        grid_.markRect(box);
        grid_.markRect(symbolBox(p, control));
        layout_.labels.push_back({std::string(name), {corner.x, corner.y + ascent}, box, station, marked});
        return true;
    }
    return false;
}

void Layouter::names() {
    const long long n = t_.pointCount;
    long long placed = 0;
    // The marked station first, then the control points, then the traverse points (NameCandidates).
    std::optional<long long> marked = layout_.marks.station;
    if (marked && (*marked < 1 || *marked > n))
        marked.reset(); // a control point: named with the control points, in red
    if (marked) {
        const RecordedStation s = record_.station(*marked);
        placed += place(Trimmed(s.name()), at(s.x, s.y), false, *marked, true);
    }
    for (const ControlSymbol& c : layout_.controlPoints) {
        const bool red =
            layout_.marks.station && ((*layout_.marks.station == 0 && c.name == t_.second.name) ||
                                      (*layout_.marks.station == n + 1 && c.name == t_.third.name));
        placed += place(c.name, c.at, true, -1, red);
    }
    for (const NameCandidates::Candidate& c : candidates_.inOrder())
        placed += place(Trimmed(c.recorded.name()), c.at, false, c.station, false);
    layout_.namesLeftOut = static_cast<long long>(layout_.controlPoints.size()) + n - placed;
    // Station names in station order, after the control points', for drawing in one pass.
    auto stationsBegin = std::stable_partition(layout_.labels.begin(), layout_.labels.end(),
                                               [](const PlacedLabel& l) { return l.station < 0; });
    std::sort(stationsBegin, layout_.labels.end(),
              [](const PlacedLabel& a, const PlacedLabel& b) { return a.station < b.station; });
}

std::vector<std::string> Captions(const SketchLayout& layout, const RecordedTraverse& t) {
    std::vector<std::string> captions;
    std::string line;
    if (layout.mapScale) {
        line = "Масштаб 1:";
        AppendFixed(line, *layout.mapScale, 0, 0);
        captions.push_back(line);
    }
    const PassResult& first = t.passes[0];
    line = "Невязка до уравнивания: f(abs) = ";
    AppendFixed(line, first.linearMisclosureTruncated, 0, 3);
    line += " м, fx = ";
    AppendFixed(line, first.fx, 0, 3);
    line += " м, fy = ";
    AppendFixed(line, first.fy, 0, 3);
    captions.push_back(line + " м");
    if (layout.misclosure) {
        const MisclosureVector& v = *layout.misclosure;
        if (v.enlargement == 1) {
            line = "Вектор невязки в масштабе схемы";
        } else {
            line = "Вектор невязки увеличен в ";
            AppendFixed(line, v.enlargement, 0, 0);
            line += " раз";
            if (layout.mapScale)
                line += " (масштаб вектора 1:" + RoundNumberText(*layout.mapScale / v.enlargement) + ")";
        }
        captions.push_back(line);
    }
    if (layout.namesLeftOut > 0) {
        line = "Подписаны ";
        AppendInteger(line, static_cast<long long>(layout.labels.size()), 0);
        line += " имен из ";
        AppendInteger(line, static_cast<long long>(layout.controlPoints.size()) + t.pointCount, 0);
        captions.push_back(line);
    }
    return captions;
}

} // namespace

MapView FitView(const ComputationRecord& record, const Rect& frame, const SketchStyle& style,
                const TextMeasure& measure) {
    const Extent e = FittedExtent(record.traverse());
    const Rect area = MapArea(frame, LegendHeight(style, measure));
    const double width = std::max(area.width - 2 * style.margin, 1.0);
    const double height = std::max(area.height - 2 * style.margin, 1.0);
    const double spanX = std::max(e.maxX - e.minX, 1e-3), spanY = std::max(e.maxY - e.minY, 1e-3);
    MapView view;
    view.unitsPerMetre = std::min(width / spanY, height / spanX);
    if (style.roundScale) // millimetres of paper a metre: 1 : M with M = 1000 / that
        view.unitsPerMetre = 1000 / RoundUpMapScale(1000 / view.unitsPerMetre);
    view.centreX = (e.minX + e.maxX) / 2;
    view.centreY = (e.minY + e.maxY) / 2;
    return view;
}

SketchLayout LayoutSketch(const ComputationRecord& record, const Rect& frame, const SketchStyle& style,
                          const TextMeasure& measure, const std::optional<MapView>& view,
                          const SketchMarks& marks) {
    SketchLayout layout;
    layout.frame = frame;
    const double legendHeight = LegendHeight(style, measure);
    layout.legend = {frame.left, frame.bottom() - legendHeight, frame.width, legendHeight};
    layout.map = {MapArea(frame, legendHeight), view ? *view : FitView(record, frame, style, measure)};
    if (style.roundScale && !view)
        layout.mapScale = std::round(1000 / layout.map.view.unitsPerMetre);
    layout.marks = marks;
    Layouter(record, style, measure, layout).run();
    layout.captions = Captions(layout, record.traverse());
    return layout;
}

} // namespace kvlin
