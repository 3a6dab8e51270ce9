#include "core/traverse/traverse_computation.h"

#include "core/text/errors.h"
#include "core/traverse/traverse_pass.h"

namespace kvlin {

namespace {

// dU = -fb / i, with i = n + 2 measured angles.
double AngularCorrection(const PassResult& carried, long long pointCount) {
    return -carried.angularMisclosure / static_cast<double>(pointCount + 2);
}

void RunPasses(TraverseInputs& inputs, Tolerances& tolerances, TraverseObserver& observers,
               TraverseEnd& end) {
    PassResult carried;
    for (int pass = 1; pass <= 3; ++pass) {
        const std::optional<long long> pointCount = inputs.preparePass(pass);
        if (!pointCount) {
            end.how = TraverseEnd::How::MissingInput;
            return;
        }
        PassStart start{pass, *pointCount};
        if (pass > 1) {
            carried.angularCorrection = AngularCorrection(carried, *pointCount);
            start.angularCorrection = carried.angularCorrection;
        }
        if (pass == 3) {
            start.incrementCorrectionX = carried.incrementCorrectionX;
            start.incrementCorrectionY = carried.incrementCorrectionY;
        }
        PassOutcome outcome = RunPass(start, carried, inputs, tolerances, observers);
        if (!outcome.completed()) {
            end.how = TraverseEnd::How::MissingControlPoint;
            end.missingPoint = std::move(outcome.missingPoint);
            return;
        }
        carried = outcome.result;
        end.passesCompleted = pass;
    }
}

} // namespace

TraverseEnd RunTraverse(TraverseInputs& inputs, Tolerances& tolerances, TraverseObservers observers) {
    EveryObserver every(observers);
    TraverseEnd end;
    try {
        every.computationBegins();
        RunPasses(inputs, tolerances, every, end);
    } catch (...) {
        end.how = TraverseEnd::How::Failed;
        every.computationEnds(end);
        throw;
    }
    every.computationEnds(end);
    return end;
}

std::string NotFoundMessage(std::string_view name) {
    std::string message = "Пункт с именем :\"";
    message.append(QuotedForMessage(name)).append("\" в каталоге не найден !!!"); // a name of any bytes
    return message;
}

} // namespace kvlin
