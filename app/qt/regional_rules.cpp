#include "app/qt/regional_rules.h"

namespace kvlin {

RegionalRules RegionalRulesOf(const QLocale& locale) {
    RegionalRules rules;
    rules.decimalSeparator = locale.decimalPoint().toStdString();
    rules.groupSeparator = locale.groupSeparator().toStdString();
    return rules;
}

} // namespace kvlin
