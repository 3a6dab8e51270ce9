// The statement's normalisation repeated within one computation by copying what the last one wrote: the
// files are those of a normalisation from scratch, and an edited statement or backup is normalised anew.
#include "statement/normalise_statement.h"
#include "tests/support/repeated_rewrites.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace kvlin {
namespace {

namespace fs = std::filesystem;
using test::Outputs;
using test::RepeatLikeFromScratch;

Outputs Statement(std::optional<RewriteRecord>* repeat) {
    Outputs out;
    out.count = NormaliseStatementFile({}, nullptr, repeat);
    out.file = test::ReadFile("Kvdat.txt");
    out.backup = test::ReadFile("Kvdat.bak");
    out.scratchLeft = fs::exists("Kvlin_v.txt");
    return out;
}

TEST(RepeatedNormalisation, StatementFilesAreThoseOfANormalisationFromScratch) {
    const std::string sample = test::DataFile("sample_Kvdat.txt");
    const std::string normalised = test::DataFile("sample_Kvdat_normalised.txt");
    RepeatLikeFromScratch("Kvdat.txt", sample, Statement);
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement);
    std::string edited = normalised;
    edited.replace(edited.find("125.122"), 7, "125.123");
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement, {.edit = edited});
    // The backup, which a repeat copies from itself, edited to as many bytes: normalised anew.
    std::string backup;
    {
        test::TempDir dir;
        test::WriteFile("Kvdat.txt", normalised);
        NormaliseStatementFile();
        backup = test::ReadFile("Kvdat.bak");
    }
    backup.replace(backup.find("125.122"), 7, "125.123");
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement, {.edit = backup, .edited = "Kvdat.bak"});
}

} // namespace
} // namespace kvlin
