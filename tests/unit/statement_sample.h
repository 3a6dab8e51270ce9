#pragma once
// The sample statement of the "TEST" data set as a hand-typed file (irregular blanks, a distance
// without leading blanks, seconds with decimals) and the fixed-column statement it normalises to.
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace kvlin::test {

using Lines = std::vector<std::string>;

// The lines of a text with CR LF after each.
inline Lines LinesOf(const std::string& text) {
    Lines lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = text.find("\r\n", begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

inline const Lines kSampleStatement = LinesOf(DataFile("sample_Kvdat.txt"));
inline const Lines kSampleNormalised = LinesOf(DataFile("sample_Kvdat_normalised.txt"));

// The lines joined as a file writes them: CR LF after each.
inline std::string CrLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace kvlin::test
