#pragma once
// Catalogue texts shared by the catalogue tests: the sample catalogue as "TEST" writes it, the same
// normalised, and a coordinate file of the sample traverse.
#include <string>

namespace kvlin::test {

inline const std::string kSampleCatalogue = "7\r\n"
                                            "All    588240.000 2254100.000 325.000\r\n"
                                            "BazaKPR0 593500.000 2325500.000 215.700\r\n"
                                            "pp1111   593718.950 2324953.470 225.123\r\n"
                                            "pp2222   593951.780 2325309.070 205.321\r\n"
                                            "pp3333   593816.320 2325635.030 200.555\r\n"
                                            "pp4444   593420.500 2325596.930 255.000\r\n"
                                            "pp5555   593350.650 2325201.120 235.222\r\n";

inline const std::string kNormalisedSample = "     7\r\n"
                                             "     All 588240.000 2254100.000   325.000\r\n"
                                             "BazaKPR0 593500.000 2325500.000   215.700\r\n"
                                             "  pp1111 593718.950 2324953.470   225.123\r\n"
                                             "  pp2222 593951.780 2325309.070   205.321\r\n"
                                             "  pp3333 593816.320 2325635.030   200.555\r\n"
                                             "  pp4444 593420.500 2325596.930   255.000\r\n"
                                             "  pp5555 593350.650 2325201.120   235.222\r\n";

// The coordinate file of the sample traverse: count line of width 10, then name (8), X (14), Y (14) and
// H (10), three decimals.
inline const std::string kSampleCoordinates = "         7\r\n"
                                              "      T1    593669.631   2325068.458     0.000\r\n"
                                              "      T2    593602.970   2325085.391     0.000\r\n"
                                              "      T3    593532.063   2325076.924     0.000\r\n"
                                              "      T4    593432.569   2325036.706     0.000\r\n"
                                              "      T5    593374.360   2325038.829     0.000\r\n"
                                              "      T6    593336.256   2325066.352     0.000\r\n"
                                              "      T7    593288.636   2325148.902     0.000\r\n";

// The seven computed points as the normalisation writes them.
inline const std::string kNormalisedComputedPoints = "      T1 593669.631 2325068.458     0.000\r\n"
                                                     "      T2 593602.970 2325085.391     0.000\r\n"
                                                     "      T3 593532.063 2325076.924     0.000\r\n"
                                                     "      T4 593432.569 2325036.706     0.000\r\n"
                                                     "      T5 593374.360 2325038.829     0.000\r\n"
                                                     "      T6 593336.256 2325066.352     0.000\r\n"
                                                     "      T7 593288.636 2325148.902     0.000\r\n";

} // namespace kvlin::test
