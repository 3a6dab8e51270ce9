#pragma once
// The fields that hold typed numbers, and the user's regional rules at the start of a session.
#include "app/workbench.h"

namespace kvlin {

// Whether a field's text is a typed number, converted by the regional rules when a command reads it:
// the tolerances and the coordinates of a new catalogue point.
bool HoldsTypedNumber(FieldId id);

// Starts a session under the user's regional rules: typed numbers are converted by them, and the
// typed-number fields take their initial texts in the form the rules want ("0.10" becomes "0,10" under
// a decimal comma), so that the initial tolerances convert as they stand.
void StartWithRegionalRules(Workbench& w, const RegionalRules& rules);

} // namespace kvlin
