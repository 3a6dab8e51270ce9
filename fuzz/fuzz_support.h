#pragma once
// What the file-based fuzz targets share: a scratch directory of their own, and whole-file reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the fuzzer with a crash it reports, when a rule is broken.
inline void Require(bool rule) {
    if (!rule)
        std::abort();
}

} // namespace kvlin::fuzz
