#pragma once
// The user's regional number rules, from the separators of a Qt locale (the system's, at start-up).
#include "core/text/numbers.h"

#include <QLocale>

namespace kvlin {

RegionalRules RegionalRulesOf(const QLocale& locale);

} // namespace kvlin
