#pragma once
// A known point of the traverse: control points 1 to 4 come from the catalogue with their name and
// coordinates X, Y, H (metres).
#include <string>

namespace kvlin {

struct ControlPoint {
    std::string name;
    double X = 0;
    double Y = 0;
    double H = 0;
};

} // namespace kvlin
