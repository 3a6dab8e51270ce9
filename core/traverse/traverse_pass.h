#pragma once
// One pass of the adjustment of a link traverse: control point 2 (direction fixed by control point 1)
// through the traverse points T1 ... Tn to control point 3 (direction fixed by control point 4).
//
// Pass 1 finds the angular misclosure fb. Pass 2 adds dU = -fb / i to every measured angle and finds
// the increment misclosures fx, fy. Pass 3 also adds cx = -fx / (n + 1), cy = -fy / (n + 1) to every
// coordinate increment and writes the adjusted coordinates. Each pass reads the statement from its
// start and writes its section of the listing as the values become known; it holds nothing per point.
#include "core/text/line_streams.h"
#include "core/traverse/pass_result.h"
#include "core/traverse/tolerances.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvlin {

struct PassIo {
    LineSource& statement; // the normalised statement, at its start
    // Opens the catalogue at its start, once for every lookup.
    std::function<std::unique_ptr<LineSource>()> openCatalogue;
    LineSink& listing;
    // Pass 3 only: the coordinate output, and what to do once its last point line is written.
    LineSink* coordinates = nullptr;
    std::function<void()> coordinatesWritten;
};

struct PassOutcome {
    PassResult result;
    std::string missingPoint;          // a control point not in the catalogue; the pass stopped there
    std::vector<std::string> messages; // the out-of-tolerance messages, in order
    bool completed() const { return missingPoint.empty(); }
};

// `carried` holds the values of the earlier passes (and the corrections dU, cx, cy this pass applies).
PassOutcome RunPass(int pass, long long pointCount, const PassResult& carried, PassIo& io,
                    Tolerances& tolerances);

// Between passes: dU = -fb / i, with i = n + 2 measured angles.
void PrepareNextPass(PassResult& carried, long long pointCount);

// "Пункт с именем :"<name>" в каталоге не найден !!!"
std::string NotFoundMessage(std::string_view name);

} // namespace kvlin
