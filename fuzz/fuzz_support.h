#pragma once
// What the file-based fuzz targets share: a scratch directory of their own, and whole-file reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace kvlin::fuzz {

// A directory made once per process and entered, so the targets open their files by bare name.
inline void EnterScratchDirectory() {
    static const bool entered = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvlin-fuzz-XXXXXX").string();
        std::filesystem::current_path(::mkdtemp(pattern.data()));
        return true;
    }();
    (void)entered;
}

inline void WriteFile(const char* name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the fuzzer with a crash it reports, when a rule is broken.
inline void Require(bool rule) {
    if (!rule)
        std::abort();
}

} // namespace kvlin::fuzz
