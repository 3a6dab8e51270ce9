#pragma once
// The round numbers a drawing states: lengths of a scale bar, scales of a map and of a vector.
#include <string>

namespace kvlin {

// The largest of 1, 2, 5 times a power of ten that is not above `value` (> 0).
double RoundDown125(double value);
// The smallest of 1, 2, 5 times a power of ten that is not below `value` (> 0).
double RoundUp125(double value);
// The denominator M of the smallest usual map scale 1 : M with M not below `value`: 1, 2, 2.5 or 5
// times a power of ten (1:500, 1:1000, 1:2000, 1:2500, 1:5000 ...), at least 1.
double RoundUpMapScale(double value);
// A round number as a drawing states it, with no more decimals than it needs ("50", "0.5", "2.5").
std::string RoundNumberText(double value);

} // namespace kvlin
