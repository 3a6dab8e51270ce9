#pragma once
// Stand-ins for a drawing surface in tests: text measured by a fixed rule, and a canvas that keeps
// everything drawn on it.
#include "documents/canvas.h"

#include <string>
#include <vector>

namespace kvlin::test {

// Every character 0.6 em wide, 0.8 em above the baseline and 0.25 below.
class FixedMeasure final : public TextMeasure {
public:
    double width(std::string_view text, const TextStyle& style) const override;
    double ascent(const TextStyle& style) const override { return 0.8 * style.size; }
    double descent(const TextStyle& style) const override { return 0.25 * style.size; }
};

struct DrawnText {
    Point2 at;
    std::string text;
    TextStyle style;
    Ink ink;
};
struct DrawnLine {
    std::vector<Point2> points;
    Pen pen;
};
struct DrawnCircle {
    Point2 centre;
    double radius;
    Pen pen;
};

class RecordingCanvas final : public Canvas {
public:
    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;    // polylines
    std::vector<DrawnLine> polygons; // closed figures
    std::vector<DrawnCircle> circles;
    std::vector<Rect> blanks;

    void polyline(std::span<const Point2> points, const Pen& pen) override {
        lines.push_back({{points.begin(), points.end()}, pen});
    }
    void polygon(std::span<const Point2> points, const Pen& pen, Shading) override {
        polygons.push_back({{points.begin(), points.end()}, pen});
    }
    void circle(Point2 centre, double radius, const Pen& pen, Shading) override {
        circles.push_back({centre, radius, pen});
    }
    void text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) override {
        texts.push_back({at, std::string(text), style, ink});
    }
    void clip(const std::optional<Rect>&) override {}
    void blank(const Rect& area) override { blanks.push_back(area); }

    // The texts drawn, in order.
    std::vector<std::string> textList() const;
};

} // namespace kvlin::test
