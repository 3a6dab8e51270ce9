#pragma once
// The three passes on a normalised catalogue and statement held in memory: the computation without
// any window or file, for tests and for anyone who wants the numbers alone. The same loop as the
// command's, with the listing and the coordinate file written into texts.
#include "core/traverse/pass_result.h"
#include "core/traverse/tolerances.h"
#include "core/traverse/traverse_observer.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kvlin {

struct TraverseRun {
    int passesCompleted = 0;
    std::array<PassResult, 3> passes{};
    std::string listing;               // Kvlst.txt
    std::string coordinates;           // Kvlin.txt (empty unless pass 3 was reached)
    std::vector<std::string> messages; // as the window would show them, in order
};

// `more` observe the computation too, after the listing and the coordinate file.
TraverseRun AdjustTraverse(std::string_view catalogue, std::string_view statement, long long pointCount,
                           Tolerances& tolerances, TraverseObservers more = {});

} // namespace kvlin
