#pragma once
// Where the blunder of a traverse most likely is, as a plain value that a listing, a drawing or a
// statement can take: the kind of verdict, the suspect station or line(s) and the estimated error.
//
// Estimates are the error of the measurement, measured minus true, in the sense of the listing's
// misclosures (computed minus known): a positive angle estimate is an angle measured too large, a
// positive distance estimate a line measured too long.
#include <cstddef>
#include <string>
#include <vector>

namespace kvlin {

// The most lines a verdict names as equally suspect: a longer list tells the surveyor nothing he can
// remeasure, and the blunder is reported as not located.
inline constexpr std::size_t kMostSuspectLines = 5;

// A line of the traverse: from station `index` (0 for control point 2, k for Tk) to the next one.
struct SuspectLine {
    long long index = 0;
    std::string from, to; // the stations' names without blanks around them
    double estimate = 0;  // metres: the misclosure's part along the line
};

struct BlunderVerdict {
    enum class Kind {
        None,              // both misclosures within tolerance, or no complete computation
        Angle,             // one angle explains the angular misclosure
        Distance,          // one line explains the linear misclosure
        AmbiguousDistance, // two to five nearly parallel lines explain it equally well
        UnlocatedAngle,    // no single angle explains the angular misclosure
        UnlocatedDistance, // no single line explains the linear misclosure, or more than five do
    };
    Kind kind = Kind::None;
    // Angle: the station's name without blanks around it, and its place: 0 for control point 2, k for
    // Tk, n + 1 for control point 3.
    std::string station;
    long long stationIndex = 0;
    // Distance: the one line; AmbiguousDistance: every nearly parallel line, in traverse order.
    std::vector<SuspectLine> lines;
    // Angle: seconds (the angular misclosure); Distance: metres (the line's own estimate).
    double estimate = 0;
    // How far the suspect falls short of explaining the misclosure, metres (the gap between the
    // station's two positions, or the misclosure's part across the line), and the most that errors
    // within the tolerances could leave; a suspect beyond its bound is not named (Unlocated...).
    double misfit = 0, bound = 0;
    // UnlocatedDistance: how many nearly parallel lines explain the misclosure equally well, where there
    // are too many to name (0 when none does).
    long long lineCount = 0;
};

} // namespace kvlin
