// ReverseTokens on any line: never crashes; a line of plain words reverses back to the same words.
#include "core/text/reverse_tokens.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string once = kvlin::ReverseTokens(line);
    // Without quotes every word is plain and non-empty, so reversing twice restores the single-blank form.
    if (line.find('"') == std::string_view::npos && kvlin::ReverseTokens(kvlin::ReverseTokens(once)) != once)
        std::abort();
    return 0;
}
