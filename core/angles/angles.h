#pragma once
// Angle arithmetic of the traverse. Directions are decimal degrees measured from +X turning toward +Y
// (the grid bearing). The order of every floating-point operation below is part of the contract: it
// decides the last printed digits of the listing.
namespace kvlin {

inline constexpr double kPi = 3.141592653589793;

// Printing form of an angle: whole degrees and minutes, seconds with their fraction. For a negative
// angle each non-zero part is negative (truncation toward zero); a zero part is +0.
struct DmsAngle {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// An angle as measured: the three numbers of the statement, degrees, minutes and seconds, each of
// them a double that may carry a fraction and none range-checked.
struct MeasuredAngle {
    double degrees = 0, minutes = 0, seconds = 0;
};

// The measured angle in decimal degrees, grouped as a traverse step adds it to its base direction.
inline double DecimalDegrees(const MeasuredAngle& angle) {
    return (angle.seconds / 60 + angle.minutes) / 60 + angle.degrees;
}

// x minus x truncated toward zero.
double Frac(double x);

DmsAngle SplitAngle(double angle);

struct InverseSolution {
    double distance = 0;
    double direction = 0; // [0, 360)
    DmsAngle split;
};
// Distance and direction from point 1 to point 2.
InverseSolution InverseProblem(double x1, double y1, double x2, double y2);

struct StepSolution {
    double direction = 0;
    double x2 = 0, y2 = 0;
    double dx = 0, dy = 0;
    DmsAngle split;
};
// From the station (x, y), the base direction (back direction + 180 + any angular correction), the
// angle measured at the station and the horizontal distance to the next point.
StepSolution TraverseStep(double x, double y, double base, double degrees, double minutes, double seconds,
                          double distance);

struct DirectionSolution {
    double direction = 0;
    DmsAngle split;
};
// TraverseStep without the coordinates: the direction out of the end station.
DirectionSolution CloseDirection(double base, double degrees, double minutes, double seconds);

} // namespace kvlin
