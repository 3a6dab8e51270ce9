#pragma once
// The sample statement of the "TEST" data set as a hand-typed file (irregular blanks, a distance
// without leading blanks, seconds with decimals) and the fixed-column statement it normalises to.
#include <string>
#include <vector>

namespace kvlin::test {

using Lines = std::vector<std::string>;

inline const Lines kSampleStatement = {
    "pp2222",
    "pp1111    56 25 48.1",
    "                    125.122",
    "T1       232 31 48",
    "                     68.781",
    "T2       201 3 36",
    "71.414",
    "T3       195 12 0",
    "          107.317",
    "T4       155 54 0",
    "                     58.251",
    "T5     146 15 0",
    "   47.008",
    "T6       155 49 11.9",
    "                     95.304",
    "T7                    100 7 12",
    "      81.070",
    "pp5555       219 53 24",
    "pp4444",
};

inline const Lines kSampleNormalised = {
    "  pp2222",
    "  pp1111  56 25 48",
    "                    125.122",
    "      T1 232 31 48",
    "                     68.781",
    "      T2 201  3 36",
    "                     71.414",
    "      T3 195 12  0",
    "                    107.317",
    "      T4 155 54  0",
    "                     58.251",
    "      T5 146 15  0",
    "                     47.008",
    "      T6 155 49 12",
    "                     95.304",
    "      T7 100  7 12",
    "                     81.070",
    "  pp5555  219 53 24",
    "  pp4444",
};

// The lines joined as a file writes them: CR LF after each.
inline std::string CrLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace kvlin::test
