#include "tests/support/traverse/traverse_generator.h"

#include <algorithm>
#include <cmath>

namespace kvlin::test {

namespace {

struct Point {
    double x = 0, y = 0;
};

double DirectionOf(Point from, Point to) { return InverseProblem(from.x, from.y, to.x, to.y).direction; }

double Millimetres(double metres) { return std::round(metres * 1000) / 1000; }

// The angle turned clockwise at `at` from the direction toward `back` to the one toward `ahead`.
double AngleAt(Point back, Point at, Point ahead) {
    const double angle = DirectionOf(at, ahead) - DirectionOf(at, back);
    return angle < 0 ? angle + 360 : angle;
}

// An angle in degrees with `extra` seconds, as the normalised statement writes it: whole seconds.
MeasuredAngle WholeSeconds(double degrees, double extra) {
    constexpr long long kTurn = 360 * 3600;
    long long seconds = std::llround(degrees * 3600 + extra) % kTurn;
    if (seconds < 0)
        seconds += kTurn;
    return {static_cast<double>(seconds / 3600), static_cast<double>(seconds / 60 % 60),
            static_cast<double>(seconds % 60)};
}

} // namespace

TraverseInMemory GeneratedTraverse::inMemory() const {
    TraverseInMemory t;
    t.first = cp1.name;
    for (std::size_t j = 0; j < names.size(); ++j) {
        const bool traversePoint = j > 0 && j + 1 < names.size();
        t.stations.push_back({traversePoint ? NameField(names[j]) : names[j], angles[j],
                              j < distances.size() ? distances[j] : 0});
    }
    t.fourth = cp4.name;
    t.catalogue = {cp1, cp2, cp3, cp4};
    return t;
}

double GeneratedTraverse::angularTolerance() const {
    return angleFactor * std::sqrt(static_cast<double>(pointCount + 2));
}

bool GeneratedTraverse::lineNearlyParallel(long long j, double degrees) const {
    for (std::size_t other = 0; other < lineDirections.size(); ++other) {
        if (static_cast<long long>(other) == j)
            continue;
        const double apart = std::fmod(std::fabs(lineDirections[other] - lineDirections[j]), 180.0);
        if (std::min(apart, 180 - apart) < degrees)
            return true;
    }
    return false;
}

TraverseGenerator::TraverseGenerator(std::uint64_t seed, GeneratorSettings settings)
    : engine_(seed), settings_(settings) {}

double TraverseGenerator::uniform(double low, double high) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1p-53; // [0, 1)
    return low + (high - low) * unit;
}

long long TraverseGenerator::uniformIndex(long long count) {
    return std::min(count - 1, static_cast<long long>(uniform(0, static_cast<double>(count))));
}

double TraverseGenerator::normal(double sigma) {
    // Box and Muller: the standard library's normal distribution differs between libraries.
    const double u = 1 - uniform(0, 1); // (0, 1]
    const double v = uniform(0, 1);
    return sigma * std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
}

bool TraverseGenerator::coin() { return (engine_() >> 63) != 0; }

GeneratedTraverse TraverseGenerator::next(BlunderKind blunder, int count) {
    const GeneratorSettings& s = settings_;
    GeneratedTraverse t;
    const long long n = s.fewestPoints + uniformIndex(s.mostPoints - s.fewestPoints + 1);
    t.pointCount = n;

    // The stations: control point 1 behind, control point 2, the route, control point 3, then 4.
    std::vector<Point> at;
    at.reserve(static_cast<std::size_t>(n) + 4);
    const Point start{Millimetres(uniform(400000, 700000)), Millimetres(uniform(2100000, 2400000))};
    const auto away = [&](Point from) {
        const double r = uniform(0, 2 * kPi), length = uniform(200, 1500);
        return Point{Millimetres(from.x + length * std::cos(r)), Millimetres(from.y + length * std::sin(r))};
    };
    at.push_back(away(start));
    at.push_back(start);
    double heading = uniform(0, 360);
    for (long long j = 0; j <= n; ++j) {
        if (j > 0)
            heading += std::clamp(normal(s.turnSpread), -150.0, 150.0);
        const double r = heading * kPi / 180, length = uniform(s.shortestLeg, s.longestLeg);
        const Point from = at.back();
        at.push_back({from.x + length * std::cos(r), from.y + length * std::sin(r)});
    }
    at.back() = {Millimetres(at.back().x), Millimetres(at.back().y)}; // control point 3 in the catalogue
    at.push_back(away(at.back()));
    const auto station = [&](long long j) { return at[static_cast<std::size_t>(j + 1)]; }; // -1 ... n + 2

    double perimeter = 0;
    std::vector<double> trueDistances;
    for (long long j = 0; j <= n; ++j) {
        trueDistances.push_back(std::hypot(station(j + 1).x - station(j).x, station(j + 1).y - station(j).y));
        t.lineDirections.push_back(DirectionOf(station(j), station(j + 1)));
        perimeter += trueDistances.back();
    }
    t.angleFactor = s.angleFactor;
    t.relativeTolerance = s.relativeTolerance;
    t.absoluteTolerance = Millimetres(perimeter / s.relativeTolerance);

    // The blunders, station or line and size, measured minus true.
    t.blunder = blunder;
    std::vector<std::pair<long long, double>> blunders;
    const long long places = blunder == BlunderKind::Angle ? n + 2 : n + 1;
    for (int b = 0; blunder != BlunderKind::None && b < count; ++b) {
        long long place = uniformIndex(places);
        for (int tries = 0;
             tries < 10 && std::any_of(blunders.begin(), blunders.end(),
                                       [place](const auto& other) { return other.first == place; });
             ++tries)
            place = uniformIndex(places);
        const double times = uniform(s.smallestBlunder, s.largestBlunder) * (coin() ? 1 : -1);
        double size = times * (blunder == BlunderKind::Angle ? t.angularTolerance() : t.absoluteTolerance);
        // A line is not measured at half its length or less.
        if (blunder == BlunderKind::Distance && size < -trueDistances[static_cast<std::size_t>(place)] / 2)
            size = -size;
        blunders.emplace_back(place, size);
    }
    if (!blunders.empty()) {
        t.blunderAt = blunders.front().first;
        t.blunderSize = blunders.front().second;
    }
    const auto blunderAt = [&](BlunderKind kind, long long place) {
        double size = 0;
        for (const auto& [where, howMuch] : blunders)
            if (blunder == kind && where == place)
                size += howMuch;
        return size;
    };

    for (long long j = 0; j <= n + 1; ++j)
        t.angles.push_back(WholeSeconds(AngleAt(station(j - 1), station(j), station(j + 1)),
                                        normal(s.angleNoise) + blunderAt(BlunderKind::Angle, j)));
    for (long long j = 0; j <= n; ++j)
        t.distances.push_back(Millimetres(trueDistances[static_cast<std::size_t>(j)] +
                                          normal(s.distanceNoise) + blunderAt(BlunderKind::Distance, j)));

    t.cp1 = {"Rp101", station(-1).x, station(-1).y, 150};
    t.cp2 = {"Rp102", station(0).x, station(0).y, 151};
    t.cp3 = {"Rp203", station(n + 1).x, station(n + 1).y, 152};
    t.cp4 = {"Rp204", station(n + 2).x, station(n + 2).y, 153};
    t.names.push_back(t.cp2.name);
    for (long long k = 1; k <= n; ++k)
        t.names.push_back("T" + std::to_string(k));
    t.names.push_back(t.cp3.name);

    return t;
}

} // namespace kvlin::test
