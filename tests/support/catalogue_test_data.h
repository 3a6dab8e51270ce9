#pragma once
// Catalogue texts shared by the catalogue tests: the sample catalogue as "TEST" writes it, the same
// normalised, and a coordinate file of the sample traverse.
#include "tests/support/temp_dir.h"

#include <string>

namespace kvlin::test {

inline const std::string kSampleCatalogue = DataFile("sample_Obcat.txt");
inline const std::string kNormalisedSample = DataFile("sample_Obcat_normalised.txt");
// The coordinate file of the sample traverse: count line of width 10, then name (8), X (14), Y (14) and
// H (10), three decimals.
inline const std::string kSampleCoordinates = DataFile("sample_Kvlin.txt");

// The seven computed points as the normalisation writes them.
inline const std::string kNormalisedComputedPoints = "      T1 593669.631 2325068.458     0.000\r\n"
                                                     "      T2 593602.970 2325085.391     0.000\r\n"
                                                     "      T3 593532.063 2325076.924     0.000\r\n"
                                                     "      T4 593432.569 2325036.706     0.000\r\n"
                                                     "      T5 593374.360 2325038.829     0.000\r\n"
                                                     "      T6 593336.256 2325066.352     0.000\r\n"
                                                     "      T7 593288.636 2325148.902     0.000\r\n";

} // namespace kvlin::test
