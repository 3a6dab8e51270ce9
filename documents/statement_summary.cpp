#include "documents/statement_summary.h"

#include "documents/value_text.h"

#include <cmath>

namespace kvlin {

namespace {

std::string Metres(double value) { return FixedText(value, 3) + " м"; }

std::string Ratio(double denominator) {
    return "1 : " + (std::isfinite(denominator) ? FixedText(denominator, 0) : std::string("∞"));
}

const char* Verdict(bool outOfTolerance) { return outOfTolerance ? kOutOfTolerance : kWithinTolerance; }

} // namespace

std::vector<SummaryRow> StatementSummary(const RecordedTraverse& t) {
    const PassResult& last = t.passes[2]; // what the listing's last section prints
    const long long angles = t.pointCount + 2;
    std::string rule = FixedText(last.angleFactor, 0) + "″ × √" + std::to_string(angles);
    return {
        {"Сумма измеренных углов Σβ изм.", RoundedAngleText(last.sumMeasuredAngles), "", ""},
        {"Теоретическая сумма углов Σβ теор.",
         RoundedAngleText(last.sumMeasuredAngles - last.angularMisclosure), "", ""},
        {"Угловая невязка fβ", ListingAngleText(last.angularMisclosure),
         ListingAngleText(last.angularToleranceDegrees) + " (" + rule + ")",
         Verdict(t.passes[0].anglesOutOfTolerance)},
        {"Периметр хода P", Metres(last.perimeter), "", ""},
        {"Невязка приращений fx", Metres(last.fx), "", ""},
        {"Невязка приращений fy", Metres(last.fy), "", ""},
        {"Абсолютная линейная невязка f абс.", Metres(last.linearMisclosureTruncated),
         Metres(last.absoluteTolerance), Verdict(t.passes[1].linesOutOfTolerance)},
        {"Относительная линейная невязка f отн.", Ratio(last.relativeMisclosure),
         Ratio(last.relativeTolerance), "не проверяется"},
    };
}

} // namespace kvlin
