// The sketch's layout on the sample job and on long traverses, drawn on a canvas that keeps what it
// is given: every name placed clear of the others, of every line and of every symbol; north up and east
// right at one round scale, with a round scale bar; the misclosure vector of pass 1 along the
// misclosure at control point 3, enlarged by a stated round factor; a marked station and line in red;
// names thinned evenly along a traverse too long to name every point; a zoomed view naming only what
// it shows.
#include "core/text/fields.h"
#include "documents/computation_record.h"
#include "documents/round_numbers.h"
#include "documents/sketch_layout.h"
#include "tests/support/documents/drawing_doubles.h"
#include "tests/support/documents/sample_record.h"
#include "tests/support/temp_dir.h"
#include "tests/support/traverse/generated_job.h"
#include "tests/support/traverse/in_memory_traverse.h"
#include "tests/support/traverse/traverse_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvlin {
namespace {

using test::FixedMeasure;
using test::RecordingCanvas;
using test::RecordSample;

const Rect kPageFrame{20, 20, 257, 160};

// Whether a segment comes within `by` of a rectangle (the segment's own width counted).
bool Meets(Point2 a, Point2 b, const Rect& r, double by) {
    const Rect box = r.inflated(by);
    // Cut the segment to the box (Liang-Barsky); anything left meets it.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right() - a.x, a.y - box.top, box.bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

Rect Bounds(const std::vector<Point2>& points) {
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point2& p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

bool IsRound125(double value, std::initializer_list<double> steps = {1, 2, 5}) {
    const double decade = std::pow(10.0, std::floor(std::log10(value) + 1e-12));
    for (double step : steps)
        if (std::fabs(value - step * decade) < 1e-9 * value)
            return true;
    return false;
}

// Every name clear of every other name, line and symbol drawn (a control point's name set over the
// lines on a blank patch: of every other name and symbol).
void CheckNamesClear(const SketchLayout& layout, const RecordingCanvas& canvas) {
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        const PlacedLabel& label = layout.labels[i];
        EXPECT_TRUE(layout.map.frame.contains(label.box)) << label.text;
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
            EXPECT_FALSE(label.box.intersects(layout.labels[j].box))
                << label.text << " on " << layout.labels[j].text;
        for (const test::DrawnLine& line : canvas.lines)
            for (std::size_t k = 1; k < line.points.size() && !label.overLines; ++k)
                ASSERT_FALSE(Meets(line.points[k - 1], line.points[k], label.box, line.pen.width / 2))
                    << label.text << " on a line";
        for (const test::DrawnLine& figure : canvas.polygons)
            EXPECT_FALSE(Bounds(figure.points).inflated(figure.pen.width / 2).intersects(label.box))
                << label.text << " on a symbol";
        for (const test::DrawnCircle& c : canvas.circles)
            EXPECT_FALSE(Rect(c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius)
                             .inflated(c.pen.width / 2)
                             .intersects(label.box))
                << label.text << " on a circle";
    }
}

TEST(SketchLayout, SampleJobNamesEveryPointClearOfNamesLinesAndSymbols) {
    ComputationRecord record;
    RecordSample(record);
    const FixedMeasure measure;
    const SketchStyle style = PaperSketchStyle();
    const SketchLayout layout = LayoutSketch(record, kPageFrame, style, measure);
    std::vector<std::string> names;
    for (const PlacedLabel& l : layout.labels)
        names.push_back(l.text);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "pp1111", "pp2222",
                                               "pp4444", "pp5555"}));
    EXPECT_EQ(layout.namesLeftOut, 0);
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    CheckNamesClear(layout, canvas);
    // The names are drawn where they were placed, and nothing but the legend is drawn outside the map.
    for (const PlacedLabel& l : layout.labels)
        EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const test::DrawnText& t) {
            return t.text == l.text && t.at.x == l.baseline.x && t.at.y == l.baseline.y;
        }));
}

TEST(SketchLayout, NorthUpEastRightAtOneRoundScale) {
    ComputationRecord record;
    RecordSample(record);
    const FixedMeasure measure;
    const SketchStyle style = PaperSketchStyle();
    const SketchLayout layout = LayoutSketch(record, kPageFrame, style, measure);
    ASSERT_TRUE(layout.mapScale);
    EXPECT_TRUE(IsRound125(*layout.mapScale, {1, 2, 2.5, 5})) << *layout.mapScale;
    EXPECT_EQ(layout.captions.front(),
              "Масштаб 1:" + std::to_string(static_cast<long long>(*layout.mapScale)));
    const double k = 1000 / *layout.mapScale; // millimetres of paper a metre

    // The circles drawn for T1 ... T7 on the map (the key draws one too), against their adjusted
    // coordinates.
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    std::vector<Point2> drawn;
    for (const test::DrawnCircle& c : canvas.circles)
        if (c.radius == style.pointRadius && !layout.legend.contains(c.centre))
            drawn.push_back(c.centre);
    ASSERT_EQ(drawn.size(), 7u);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const RecordedStation a = record.station(static_cast<long long>(i)),
                              b = record.station(static_cast<long long>(i) + 1);
        EXPECT_NEAR(drawn[i].x - drawn[i - 1].x, (b.y - a.y) * k, 1e-9);  // east to the right
        EXPECT_NEAR(drawn[i].y - drawn[i - 1].y, -(b.x - a.x) * k, 1e-9); // north up
    }
    // Everything in the frame, the scale bar a round length.
    for (const Point2& p : drawn)
        EXPECT_TRUE(layout.map.frame.contains(p));
    EXPECT_TRUE(IsRound125(layout.scaleBar.metres)) << layout.scaleBar.metres;
    EXPECT_NEAR(layout.scaleBar.length, layout.scaleBar.metres * k, 1e-9);
    EXPECT_LE(layout.scaleBar.length, style.scaleBarLength);
    EXPECT_GT(layout.scaleBar.length, style.scaleBarLength / 2.5);
    EXPECT_EQ(*layout.mapScale, 10000); // 1:5181 would fit; the next usual scale is taken
    EXPECT_EQ(layout.scaleBar.lengthText, "500 м");
}

// The misclosure the statement's summary judges, after the angular correction, with its figures: the
// printed fx = -0.027 m, fy = 0.017 m and f абс. = 0.032 m, where the listing's first pass had 0.033 m.
TEST(SketchLayout, TheStatementsMisclosureAtControlPointThreeEnlargedByAStatedRoundFactor) {
    ComputationRecord record;
    RecordSample(record);
    const FixedMeasure measure;
    const SketchLayout layout = LayoutSketch(record, kPageFrame, PaperSketchStyle(), measure);
    ASSERT_TRUE(layout.misclosure);
    const MisclosureVector& v = *layout.misclosure;
    EXPECT_EQ(v.fx, -27);
    EXPECT_EQ(v.fy, 17);
    EXPECT_EQ(v.length, 32);
    const double fx = -0.027, fy = 0.017;
    const Point2 cp3 = layout.map(record.traverse().third.X, record.traverse().third.Y);
    EXPECT_NEAR(v.from.x, cp3.x, 1e-9);
    EXPECT_NEAR(v.from.y, cp3.y, 1e-9);
    // Along (fy, -fx) on the drawing: the computed end point lies that way from the catalogue's.
    const double dx = v.to.x - v.from.x, dy = v.to.y - v.from.y;
    EXPECT_NEAR(dx * -fx - dy * fy, 0, 1e-9);
    EXPECT_GT(dx * fy - dy * fx, 0);
    const double k = 1000 / *layout.mapScale, f = std::hypot(fx, fy);
    EXPECT_NEAR(std::hypot(dx, dy), f * k * v.enlargement, 1e-9);
    const double vectorScale = *layout.mapScale / v.enlargement;
    EXPECT_TRUE(IsRound125(vectorScale, {1, 2, 2.5, 5})) << vectorScale;
    EXPECT_NE(std::find(layout.captions.begin(), layout.captions.end(),
                        "Вектор невязки увеличен в " + std::to_string(static_cast<long long>(v.enlargement)) +
                            " раз (масштаб вектора 1:" + RoundNumberText(vectorScale) + ")"),
              layout.captions.end());
    EXPECT_NE(std::find(layout.captions.begin(), layout.captions.end(),
                        "f абс. = 0.032 м (fx = -0.027 м, fy = 0.017 м) после исправления углов"),
              layout.captions.end());
    // The key names what is drawn: no suspect is marked here.
    std::vector<KeySymbol> key;
    for (const KeyEntry& e : layout.key) {
        key.push_back(e.symbol);
        EXPECT_TRUE(layout.legend.contains(e.from) && layout.legend.contains(e.to)) << e.text;
    }
    EXPECT_EQ(key, (std::vector<KeySymbol>{KeySymbol::ControlPoint, KeySymbol::TraversePoint,
                                           KeySymbol::Direction, KeySymbol::Misclosure}));
}

TEST(SketchLayout, AMarkedStationAndLineInRed) {
    ComputationRecord record;
    RecordSample(record);
    const FixedMeasure measure;
    const SketchStyle style = PaperSketchStyle();
    SketchMarks marks;
    marks.station = 4;
    marks.lines = {3};
    const SketchLayout layout =
        LayoutSketch(record, kPageFrame, style, measure, std::nullopt, SketchOptions{marks, "."});
    ASSERT_FALSE(layout.labels.empty());
    const auto t4 = std::find_if(layout.labels.begin(), layout.labels.end(),
                                 [](const PlacedLabel& l) { return l.text == "T4"; });
    ASSERT_NE(t4, layout.labels.end());
    EXPECT_TRUE(t4->marked);
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    const Point2 at3 = layout.map(record.station(3).x, record.station(3).y);
    const Point2 at4 = layout.map(record.station(4).x, record.station(4).y);
    EXPECT_TRUE(std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const test::DrawnLine& l) {
        return l.pen.ink == Ink::Red && l.points.size() == 2 && l.points[0].x == at3.x &&
               l.points[1].y == at4.y;
    }));
    EXPECT_TRUE(std::any_of(canvas.circles.begin(), canvas.circles.end(), [&](const test::DrawnCircle& c) {
        return c.pen.ink == Ink::Red && c.centre.x == at4.x && c.centre.y == at4.y;
    }));
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                            [](const test::DrawnText& t) { return t.text == "T4" && t.ink == Ink::Red; }));
}

// Three thousand points on one page: as many names as fit, none on another, spread along the whole
// traverse, and the legend says how many; at a scale where the points stand closer than a few circles
// apart, only the named ones get a circle, so that the line is not buried under them.
TEST(SketchLayout, ALongTraverseNamesWhatFitsSpreadEvenly) {
    ComputationRecord record;
    const test::GeneratedJob job = test::MeanderJob(3000);
    TraverseObserver* observers[] = {&record};
    test::RunPasses(job.traverse, observers);
    ASSERT_TRUE(record.complete());

    const FixedMeasure measure;
    const SketchStyle style = PaperSketchStyle();
    const SketchLayout layout = LayoutSketch(record, kPageFrame, style, measure);
    const long long points = 3000 + 4;
    EXPECT_GT(layout.labels.size(), 20u);
    EXPECT_LT(static_cast<long long>(layout.labels.size()), points);
    EXPECT_EQ(layout.namesLeftOut, points - static_cast<long long>(layout.labels.size()));
    EXPECT_EQ(layout.captions.back(), "Подписаны " + std::to_string(layout.labels.size()) + " имен из 3004");
    std::vector<long long> named;
    for (const PlacedLabel& l : layout.labels)
        if (l.station >= 0)
            named.push_back(l.station);
    ASSERT_TRUE(std::is_sorted(named.begin(), named.end()));
    long long gap = named.front();
    for (std::size_t i = 1; i < named.size(); ++i)
        gap = std::max(gap, named[i] - named[i - 1]);
    gap = std::max(gap, 3000 - named.back());
    EXPECT_LE(gap, 3000 / 8) << "the names crowd one part of the traverse";
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    CheckNamesClear(layout, canvas);
    EXPECT_TRUE(layout.namedPointsOnly);
    long long circles = 0;
    for (const test::DrawnCircle& c : canvas.circles)
        circles += c.radius == style.pointRadius && !layout.legend.contains(c.centre);
    EXPECT_EQ(circles, static_cast<long long>(named.size()));
}

// Three hundred lines criss-crossing a circle of 25 m round control point 2 (each station nearly
// opposite the one before): no free place is left near it, yet every control point is named, first
// (over the lines, on a blank patch, where nothing else leaves room).
TEST(SketchLayout, ControlPointsNamedFirstWhereTheLinesLeaveNoRoom) {
    ComputationRecord record;
    std::vector<test::Ground> stations{{5000, 20000}};
    for (int k = 1; k <= 301; ++k) {
        const double turn = k * 179.0 * kPi / 180;
        stations.push_back({std::round((5000 + 25 * std::cos(turn)) * 1000) / 1000,
                            std::round((20000 + 25 * std::sin(turn)) * 1000) / 1000});
    }
    const test::GeneratedJob job = test::JobThrough(stations, {5060, 19950}, {4930, 20070});
    TraverseObserver* observers[] = {&record};
    test::RunPasses(job.traverse, observers);
    ASSERT_TRUE(record.complete());

    const FixedMeasure measure;
    const SketchStyle style = PaperSketchStyle();
    const SketchLayout layout = LayoutSketch(record, kPageFrame, style, measure);
    std::vector<std::string> controlNames, overLines;
    for (const PlacedLabel& l : layout.labels) {
        if (l.station < 0)
            controlNames.push_back(l.text);
        if (l.overLines)
            overLines.push_back(l.text);
    }
    EXPECT_EQ(controlNames, (std::vector<std::string>{"cp2", "cp3", "cp1", "cp4"}));
    EXPECT_NE(std::find(overLines.begin(), overLines.end(), "cp2"), overLines.end());
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    CheckNamesClear(layout, canvas);
    EXPECT_EQ(canvas.blanks.size(), overLines.size());
    for (std::size_t i = 0; i < canvas.blanks.size(); ++i) // each blank under its name, drawn over it
        EXPECT_TRUE(canvas.blanks[i].contains(
            std::find_if(layout.labels.begin(), layout.labels.end(), [&](const PlacedLabel& l) {
                return l.text == overLines[i];
            })->box));
}

// A view zoomed in on a part of the sample job, in the window's pixels: the points well inside the view
// are named, inside it, and no point outside it is.
TEST(SketchLayout, AZoomedViewNamesWhatItShows) {
    ComputationRecord record;
    RecordSample(record);
    const FixedMeasure measure;
    const SketchStyle style = ScreenSketchStyle();
    const Rect frame{0, 0, 700, 480};
    const RecordedStation t4 = record.station(4);
    const SketchLayout layout = LayoutSketch(record, frame, style, measure, MapView{1.5, t4.x, t4.y});
    EXPECT_FALSE(layout.mapScale); // a screen states no map scale
    const Rect wellInside = layout.map.frame.inflated(-40);
    std::vector<std::string> inView, outOfView;
    for (long long k = 1; k <= 7; ++k) {
        const RecordedStation s = record.station(k);
        (wellInside.contains(layout.map(s.x, s.y)) ? inView : outOfView).emplace_back(TrimControl(s.name()));
    }
    ASSERT_GE(inView.size(), 3u);
    ASSERT_GE(outOfView.size(), 2u);
    auto named = [&](const std::string& name) {
        return std::any_of(layout.labels.begin(), layout.labels.end(),
                           [&](const PlacedLabel& l) { return l.text == name; });
    };
    for (const std::string& name : inView)
        EXPECT_TRUE(named(name)) << name;
    for (const PlacedLabel& l : layout.labels)
        EXPECT_TRUE(layout.map.frame.contains(l.box)) << l.text;
    for (const std::string& name : outOfView) {
        const RecordedStation s = record.station(std::stoll(name.substr(1)));
        if (!layout.map.frame.contains(layout.map(s.x, s.y))) {
            EXPECT_FALSE(named(name)) << name;
        }
    }
    RecordingCanvas canvas;
    DrawSketch(layout, record, style, canvas);
    CheckNamesClear(layout, canvas);
}

TEST(RoundNumbers, UsualLengthsAndScales) {
    struct Case {
        double value, down, up, mapScale;
    };
    const Case cases[] = {
        {3, 2, 5, 5},
        {0.7, 0.5, 1, 1},
        {1, 1, 1, 1},
        {4150, 2000, 5000, 5000},
        {2100, 2000, 5000, 2500},
        {0.033, 0.02, 0.05, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundDown125(c.value), c.down) << c.value;
        EXPECT_DOUBLE_EQ(RoundUp125(c.value), c.up) << c.value;
        EXPECT_DOUBLE_EQ(RoundUpMapScale(c.value), c.mapScale) << c.value;
    }
    EXPECT_EQ(RoundNumberText(200), "200");
    EXPECT_EQ(RoundNumberText(0.5), "0.5");
    EXPECT_EQ(RoundNumberText(2.5), "2.5");
}

} // namespace
} // namespace kvlin
