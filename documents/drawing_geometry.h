#pragma once
// Positions on a drawing: x to the right, y downward, in the drawing's units (millimetres on paper,
// pixels on the screen).
#include <algorithm>

namespace kvlin {

struct Point2 {
    double x = 0, y = 0;
};

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    Point2 centre() const { return {left + width / 2, top + height / 2}; }
    bool contains(Point2 p) const { return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom(); }
    bool contains(const Rect& r) const {
        return r.left >= left && r.right() <= right() && r.top >= top && r.bottom() <= bottom();
    }
    bool intersects(const Rect& r) const {
        return r.left < right() && left < r.right() && r.top < bottom() && top < r.bottom();
    }
    Rect inflated(double by) const { return {left - by, top - by, width + 2 * by, height + 2 * by}; }
};

} // namespace kvlin
