#include "core/traverse/traverse_adjustment.h"

#include "catalogue/control_point.h"
#include "core/text/line_streams.h"
#include "core/traverse/traverse_pass.h"
#include "statement/statement_lines.h"

#include <memory>

namespace kvlin {

TraverseRun AdjustTraverse(std::string_view catalogue, std::string_view statement, long long pointCount,
                           Tolerances& tolerances) {
    TraverseRun run;
    StringSink listing;
    StringSink coordinates;
    PassResult carried;
    for (int pass = 1; pass <= 3; ++pass) {
        if (pass > 1)
            PrepareNextPass(carried, pointCount);
        MemoryLines statementLines(statement, kStatementFile);
        PassIo io{statementLines,
                  [catalogue] { return std::make_unique<MemoryLines>(catalogue, kCatalogueFile); }, listing,
                  pass == 3 ? &coordinates : nullptr, nullptr};
        PassOutcome outcome = RunPass(pass, pointCount, carried, io, tolerances);
        if (!outcome.completed()) {
            run.messages.push_back(NotFoundMessage(outcome.missingPoint));
            break;
        }
        run.messages.insert(run.messages.end(), outcome.messages.begin(), outcome.messages.end());
        run.passes[static_cast<std::size_t>(pass - 1)] = outcome.result;
        run.passesCompleted = pass;
        carried = outcome.result;
    }
    run.listing = std::move(listing.text);
    run.coordinates = std::move(coordinates.text);
    return run;
}

} // namespace kvlin
