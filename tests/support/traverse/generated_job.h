#pragma once
// A traverse job of any length for tests, in the free layouts a user types: a meander of n points
// running east from control point 2 to control point 3, its angles to whole seconds and its distances
// to millimetres as measured, so that it closes within the default tolerances. The same job in memory
// computes as its files do once normalised.
#include "tests/support/traverse/in_memory_traverse.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kvlin::test {

struct GeneratedJob {
    std::string catalogue;     // Obcat.txt
    std::string statement;     // Kvdat.txt
    TraverseInMemory traverse; // both as the passes read them after the normalisations
};

// Traverse points are named T1 ... Tn and control points cp1 ... cp4 unless names are given.
struct MeanderNames {
    std::function<std::string(int k)> point; // of Tk
    std::array<std::string, 4> control{"cp1", "cp2", "cp3", "cp4"};
};
GeneratedJob MeanderJob(int points, const MeanderNames& names = {});

// A point on the ground, metres (X north, Y east).
struct Ground {
    double x, y;
};

// The job of a traverse through these stations (control point 2, T1 ... Tn, control point 3, at whole
// millimetres), tied to control points 1 and 4; its measurements are those of the ground.
GeneratedJob JobThrough(const std::vector<Ground>& stations, Ground first, Ground fourth,
                        const MeanderNames& names = {});

} // namespace kvlin::test
