#pragma once
// The verdict of the blunder search as text: the one line of the runner's `print diagnosis`, and the
// words the window and the statement show.
#include "core/text/numbers.h"
#include "core/traverse/blunder_verdict.h"

#include <string>

namespace kvlin {

// Exactly one of
//   angle-blunder STATION SECONDS            the estimate with one decimal and its sign
//   distance-blunder FROM TO METRES          three decimals and the sign (+: measured too long)
//   ambiguous-distance FROM TO[, FROM TO]...
//   unlocated angle
//   unlocated distance
//   none
// numbers with '.' as in every file.
std::string DiagnosisLine(const BlunderVerdict& verdict);

// The verdict in Russian for a reader, such as "Вероятная ошибка: угол на точке T3 (-95,0″)", numbers
// with the regional decimal separator; empty for None. One line of a screen at most: it names five
// lines at most ("длина одной из 13 линий — не локализуется" beyond).
std::string DiagnosisInWords(const BlunderVerdict& verdict, const RegionalRules& rules);

} // namespace kvlin
