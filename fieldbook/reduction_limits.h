#pragma once
// The limits beyond which the reduction report warns (the README lists them): the usual ones of a
// theodolite traverse measured with a total station. A warning never stops the import.
namespace kvlin {

inline constexpr double kHalfSetLimitSeconds = 20;       // between the two half-sets of a round
inline constexpr double kRoundLimitSeconds = 20;         // between the rounds of a station
inline constexpr double kLegEndsLimitDenominator = 5000; // between a leg's two ends: 1 : 5000 of its length

} // namespace kvlin
