#pragma once
// Which traverse points a drawing shows as a circle: one only where it stands clear of the last one
// shown, so that thousands of points close together do not become a smear. The layout and the drawing
// follow the same rule, so that names are kept off the circles that are drawn.
#include "documents/drawing_geometry.h"

#include <cmath>

namespace kvlin {

class SymbolThinning {
public:
    explicit SymbolThinning(double radius) : spacing_(2.5 * radius) {}
    bool shows(Point2 p) {
        if (shown_ && std::hypot(p.x - last_.x, p.y - last_.y) < spacing_)
            return false;
        shown_ = true;
        last_ = p;
        return true;
    }

private:
    double spacing_;
    bool shown_ = false;
    Point2 last_;
};

} // namespace kvlin
