#pragma once
// Whole-file reads and writes and the lines of a text, for the tests and the fuzz targets alike.
#include "core/text/line_breaks.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kvlin::test {

using Lines = std::vector<std::string>;

// Creates or replaces the file with exactly these bytes.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text by the program's own line rule (CR LF, LF or CR ends a line).
inline Lines LinesOf(std::string_view text) {
    Lines lines;
    SplitLines(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The lines joined as a file writes them: CR LF after each.
inline std::string CrLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace kvlin::test
