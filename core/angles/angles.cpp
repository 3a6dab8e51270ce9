#include "core/angles/angles.h"

#include <cmath>

namespace kvlin {

double Frac(double x) { return x - std::trunc(x); }

DmsAngle SplitAngle(double angle) {
    DmsAngle d;
    d.degrees = angle - Frac(angle);
    const double m = Frac(angle) * 60;
    d.seconds = Frac(m) * 60;
    d.minutes = m - Frac(m);
    return d;
}

InverseSolution InverseProblem(double x1, double y1, double x2, double y2) {
    InverseSolution s;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    s.distance = std::sqrt(dy * dy + dx * dx);
    if (dy == 0) {
        s.direction = dx < 0 ? 180 : 0;
    } else if (dx == 0) {
        s.direction = dy < 0 ? 270 : 90;
    } else {
        s.direction = std::atan(dy / dx) * 180 / kPi;
        if (dx < 0)
            s.direction += 180;
        else if (dy < 0)
            s.direction += 360;
    }
    s.split = SplitAngle(s.direction);
    return s;
}

namespace {

double TurnedDirection(double base, double degrees, double minutes, double seconds) {
    if (base > 360)
        base -= 360;
    double direction = (seconds / 60 + minutes) / 60 + (base + degrees);
    if (direction > 360)
        direction -= 360;
    return direction;
}

} // namespace

StepSolution TraverseStep(double x, double y, double base, double degrees, double minutes, double seconds,
                          double distance) {
    StepSolution s;
    s.direction = TurnedDirection(base, degrees, minutes, seconds);
    const double r = s.direction * kPi / 180;
    const double cosine = std::cos(r), sine = std::sin(r);
    s.dx = cosine * distance;
    s.x2 = cosine * distance + x;
    s.dy = sine * distance;
    s.y2 = sine * distance + y;
    s.split = SplitAngle(s.direction);
    return s;
}

DirectionSolution CloseDirection(double base, double degrees, double minutes, double seconds) {
    DirectionSolution s;
    s.direction = TurnedDirection(base, degrees, minutes, seconds);
    s.split = SplitAngle(s.direction);
    return s;
}

} // namespace kvlin
