#pragma once
// A traverse job of any length for tests, in the free layouts a user types: a meander of n points
// running east from control point 2 to control point 3, its angles to whole seconds and its distances
// to millimetres as measured, so that it closes within the default tolerances.
#include <string>

namespace kvlin::test {

struct GeneratedJob {
    std::string catalogue; // Obcat.txt
    std::string statement; // Kvdat.txt
};

GeneratedJob MeanderJob(int points);

} // namespace kvlin::test
