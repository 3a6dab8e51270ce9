#pragma once
// The summary under the statement's table: the misclosures with their admissible values and the
// verdicts the computation gave, each number as the listing's last section prints it.
#include "documents/computation_record.h"

#include <string>
#include <vector>

namespace kvlin {

struct SummaryRow {
    std::string quantity;
    std::string value;
    std::string admissible; // empty where there is none
    std::string verdict;    // empty where there is none
};

inline constexpr const char* kWithinTolerance = "в допуске";
inline constexpr const char* kOutOfTolerance = "не в допуске";

// Σβ measured and theoretical, fβ and fβ admissible, P, fx, fy, f(abs) and f(отн.) with theirs. The
// angular verdict is that of every pass; the linear one that of the second pass, whose misclosure the
// listing's last section states (the third pass tests only what is left after the adjustment). The
// relative tolerance is stated and, as in the computation, not tested.
std::vector<SummaryRow> StatementSummary(const RecordedTraverse& traverse);

} // namespace kvlin
