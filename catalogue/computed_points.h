#pragma once
// Computed traverse points into the catalogue: the point lines of the coordinate file Kvlin.txt
// (every line after its count line, in the entry layout) appended to the end of Obcat.txt as they are.
#include <filesystem>

namespace kvlin {

void AppendComputedPointLines(const std::filesystem::path& coordinates,
                              const std::filesystem::path& catalogue);

} // namespace kvlin
