#pragma once
// The sample statement of the "TEST" data set as a hand-typed file (irregular blanks, a distance
// without leading blanks, seconds with decimals) and the fixed-column statement it normalises to.
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace kvlin::test {

inline const Lines kSampleStatement = LinesOf(DataFile("sample_Kvdat.txt"));
inline const Lines kSampleNormalised = LinesOf(DataFile("sample_Kvdat_normalised.txt"));

} // namespace kvlin::test
