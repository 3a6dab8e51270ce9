#pragma once
// What the blunder search found, as the documents show it: the suspect station or line(s) in red on the
// sketch, and the verdict in words under the statement's summary.
#include "core/text/numbers.h"
#include "core/traverse/blunder_verdict.h"
#include "documents/sketch_layout.h"

#include <string>
#include <vector>

namespace kvlin {

struct DocumentFindings {
    SketchMarks marks;
    std::vector<std::string> notes;
    bool operator==(const DocumentFindings&) const = default;
};

// Nothing for a verdict of None; numbers with the regional decimal separator, as the statement's table
// and the window write them.
DocumentFindings FindingsOf(const BlunderVerdict& verdict, const RegionalRules& regional);

} // namespace kvlin
