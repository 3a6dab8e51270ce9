#pragma once
// Link traverses as surveyors run them, made up from a seed: control points 1 and 2, a meandering
// route of legs of tens to hundreds of metres, control points 3 and 4; angles with noise of about 2"
// (written in whole seconds, as the normalised statement holds them), distances with about 4 mm (to
// the millimetre); the tolerances a surveyor would type for such a traverse; and at most one blunder.
// The same seed gives the same traverses on every machine: the engine's sequence is fixed by the
// standard and the distributions are worked out here.
#include "core/angles/angles.h"
#include "core/traverse/control_point.h"
#include "tests/support/traverse/in_memory_traverse.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kvlin::test {

enum class BlunderKind { None, Angle, Distance };

struct GeneratedTraverse {
    long long pointCount = 0; // n
    // As typed: k of k x sqrt(i) seconds, the absolute tolerance in metres (rounded to millimetres),
    // the denominator of the relative one.
    double angleFactor = 0, absoluteTolerance = 0, relativeTolerance = 0;

    // The measurements as the statement gives them, for a computation of one's own: the i = n + 2
    // angles, the n + 1 distances, the n + 2 station names (control point 2, T1 ... Tn, control
    // point 3), and the four control points.
    std::vector<MeasuredAngle> angles;
    std::vector<double> distances;
    std::vector<std::string> names;
    ControlPoint cp1, cp2, cp3, cp4;
    // The true directions of the n + 1 lines, degrees.
    std::vector<double> lineDirections;

    // The blunder put in: its station (0 for control point 2 ... n + 1 for control point 3) or line
    // (0 ... n), and its size, measured minus true, in seconds or metres; the first of them when there
    // are more.
    BlunderKind blunder = BlunderKind::None;
    long long blunderAt = 0;
    double blunderSize = 0;

    // The statement and the catalogue (the four control points) for the passes.
    TraverseInMemory inMemory() const;
    // The angular tolerance in seconds, k x sqrt(i).
    double angularTolerance() const;
    // Whether another line runs within `degrees` of line j's direction, either way along it.
    bool lineNearlyParallel(long long j, double degrees) const;
};

struct GeneratorSettings {
    long long fewestPoints = 4, mostPoints = 60;  // n
    double shortestLeg = 30, longestLeg = 350;    // metres
    double turnSpread = 35;                       // degrees, one standard deviation of the turn at a point
    double angleNoise = 2, distanceNoise = 0.004; // seconds and metres, one standard deviation
    // The window's initial tolerances: k = 20 seconds, and 1 : 3000, from which the absolute one is P / N.
    double angleFactor = 20;
    double relativeTolerance = 3000;
    double smallestBlunder = 3, largestBlunder = 10; // times the tolerance
};

class TraverseGenerator {
public:
    explicit TraverseGenerator(std::uint64_t seed, GeneratorSettings settings = {});
    // A traverse with `count` blunders of the kind, each at a station or line of its own (when there
    // are enough).
    GeneratedTraverse next(BlunderKind blunder, int count = 1);

private:
    double uniform(double low, double high);
    long long uniformIndex(long long count); // 0 ... count - 1
    double normal(double sigma);
    bool coin();

    std::mt19937_64 engine_;
    GeneratorSettings settings_;
};

} // namespace kvlin::test
