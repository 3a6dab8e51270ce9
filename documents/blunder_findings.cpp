#include "documents/blunder_findings.h"

#include "core/traverse/blunder_text.h"

namespace kvlin {

DocumentFindings FindingsOf(const BlunderVerdict& verdict, const RegionalRules& regional) {
    DocumentFindings findings;
    const std::string words = DiagnosisInWords(verdict, regional);
    if (!words.empty())
        findings.notes.push_back(words);
    switch (verdict.kind) {
    case BlunderVerdict::Kind::Angle:
        findings.marks.station = verdict.stationIndex;
        break;
    case BlunderVerdict::Kind::Distance:
    case BlunderVerdict::Kind::AmbiguousDistance:
        for (const SuspectLine& line : verdict.lines)
            findings.marks.lines.push_back(line.index);
        break;
    case BlunderVerdict::Kind::None:
    case BlunderVerdict::Kind::UnlocatedAngle:
    case BlunderVerdict::Kind::UnlocatedDistance:
        break;
    }
    return findings;
}

} // namespace kvlin
