#include "documents/occupancy_grid.h"

#include <cmath>

namespace kvlin {

namespace {

// The part of the segment inside the rectangle (Liang-Barsky); false when there is none.
bool Clip(const Rect& r, Point2& a, Point2& b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right() - a.x, a.y - r.top, r.bottom() - a.y};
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
        if (t0 > t1)
            return false;
    }
    const Point2 from = a;
    a = {from.x + t0 * dx, from.y + t0 * dy};
    b = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

} // namespace

OccupancyGrid::OccupancyGrid(const Rect& area, double cell) : area_(area), cell_(cell) {
    columns_ = std::max(1, static_cast<int>(std::ceil(area.width / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(area.height / cell)));
    taken_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

void OccupancyGrid::mark(Point2 p) {
    const int column = static_cast<int>((p.x - area_.left) / cell_);
    const int row = static_cast<int>((p.y - area_.top) / cell_);
    if (column >= 0 && column < columns_ && row >= 0 && row < rows_)
        taken_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column)] = 1;
}

void OccupancyGrid::markSegment(Point2 a, Point2 b) {
    if (!Clip(area_, a, b))
        return;
    // Points no more than half a cell apart: every point of the segment is that close to a marked cell.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = static_cast<int>(std::ceil(length / (cell_ / 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        mark({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
}

void OccupancyGrid::markRect(const Rect& r) {
    const int c0 = std::max(0, static_cast<int>(std::floor((r.left - area_.left) / cell_)));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((r.right() - area_.left) / cell_)));
    const int r0 = std::max(0, static_cast<int>(std::floor((r.top - area_.top) / cell_)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((r.bottom() - area_.top) / cell_)));
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            taken_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(column)] = 1;
}

bool OccupancyGrid::free(const Rect& r) const {
    if (!area_.contains(r))
        return false;
    const int c0 = static_cast<int>(std::floor((r.left - area_.left) / cell_));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((r.right() - area_.left) / cell_)));
    const int r0 = static_cast<int>(std::floor((r.top - area_.top) / cell_));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((r.bottom() - area_.top) / cell_)));
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (taken_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column)])
                return false;
    return true;
}

} // namespace kvlin
