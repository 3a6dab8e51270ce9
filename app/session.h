#pragma once
// The values that commands share besides the files of the working directory. Nothing is kept
// between runs.
#include <cstdint>
#include <string>

namespace kvlin {

struct Session {
    std::string workingDirectory;        // empty until chosen; no trailing separator
    std::string computedMarker;          // "kpr" once a computation has started
    std::int32_t traversePointCount = 0; // as counted by the last statement normalisation
};

inline constexpr const char* kComputedMarker = "kpr";

} // namespace kvlin
