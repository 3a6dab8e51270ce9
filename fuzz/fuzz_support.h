#pragma once
// What the file-based fuzz targets share: a scratch directory of their own, and the tests' file
// helpers.
#include "tests/support/test_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvlin::fuzz {

// A directory made once per process for the targets' files. (The current directory stays: libFuzzer
// reads its corpus by the paths it was given.)
inline const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvlin-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return directory;
}

using test::ReadFile;
using test::WriteFile;

// Stops the fuzzer with a crash it reports, when a rule is broken.
inline void Require(bool rule) {
    if (!rule)
        std::abort();
}

} // namespace kvlin::fuzz
