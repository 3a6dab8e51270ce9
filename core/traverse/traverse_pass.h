#pragma once
// One pass of the adjustment of a link traverse: control point 2 (direction fixed by control point 1)
// through the traverse points T1 ... Tn to control point 3 (direction fixed by control point 4).
//
// Pass 1 finds the angular misclosure fb. Pass 2 adds dU = -fb / i to every measured angle and finds
// the increment misclosures fx, fy. Pass 3 also adds cx = -fx / (n + 1), cy = -fy / (n + 1) to every
// coordinate increment. Each pass reads the statement from its start and reports every station to the
// observers as its values become known; it holds nothing per point. RunTraverse runs the passes.
#include "core/traverse/tolerances.h"
#include "core/traverse/traverse_observer.h"
#include "core/traverse/traverse_sources.h"

#include <string>

namespace kvlin {

struct PassOutcome {
    PassResult result;
    std::string missingPoint; // a control point not in the catalogue; the pass stopped there
    bool completed() const { return missingPoint.empty(); }
};

// `carried` holds the values of the earlier passes; `start` the corrections this pass applies.
PassOutcome RunPass(const PassStart& start, const PassResult& carried, TraverseInputs& inputs,
                    Tolerances& tolerances, TraverseObserver& observer);

} // namespace kvlin
