// The statement normalisation on any Kvdat.txt: it succeeds, and then a second normalisation succeeds
// with the same count; or it ends in the input error and leaves Kvdat.txt exactly as it was.
// No scratch file stays behind either way.
#include "core/text/errors.h"
#include "fuzz/fuzz_support.h"
#include "statement/normalise_statement.h"

#include <cstdint>

using namespace kvlin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterScratchDirectory();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile("Kvdat.txt", input);
    try {
        const int points = NormaliseStatementFile();
        fuzz::Require(NormaliseStatementFile() == points);
    } catch (const InputError&) {
        fuzz::Require(fuzz::ReadFile("Kvdat.txt") == input);
    }
    fuzz::Require(!std::filesystem::exists("Kvlin_v.txt") && !std::filesystem::exists("Kvdat.txt.kvlin-new"));
    return 0;
}
