#pragma once
// Numbers and angles as the typeset documents write them, through the listing's own fixed-point
// writer. A value the listing prints is written as the listing writes it, so the two agree digit for
// digit; an angle the listing does not print is rounded to tenths of a second first, so that its
// seconds never read 60.0.
#include "core/angles/angles.h"

#include <string>

namespace kvlin {

// Fixed-point with that many decimals, no blanks.
std::string FixedText(double value, int decimals);
// The three numbers of a measured angle, as the listing prints them: "56 25 48".
std::string MeasuredAngleText(const MeasuredAngle& angle);
// A computed angle as the listing prints a direction: SplitAngle's degrees and minutes, seconds to a
// tenth ("113 12 57.1"; "0 0 -24.2" for a small negative one).
std::string ListingAngleText(double degrees);
// An angle the listing does not print (a sum, a corrected angle): rounded to a tenth of a second, then
// split ("1463 12 0.0"); a negative one has its sign in front ("-0 1 12.0").
std::string RoundedAngleText(double degrees);

} // namespace kvlin
