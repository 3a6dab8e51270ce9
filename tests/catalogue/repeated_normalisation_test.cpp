// The catalogue's normalisation repeated within one computation by copying what the last one wrote: the
// files are those of a normalisation from scratch, and a catalogue that comes back otherwise than it went
// in is normalised anew.
#include "catalogue/catalogue_rewrite.h"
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

Outputs Catalogue(std::optional<RewriteRecord>* repeat) {
    Outputs out;
    out.count = NormaliseCatalogueFile(CatalogueFiles(), nullptr, repeat);
    out.file = test::ReadFile("Obcat.txt");
    out.backup = test::ReadFile("obcat.bak");
    out.scratchLeft = fs::exists("obv.txt");
    return out;
}

TEST(RepeatedNormalisation, CatalogueFilesAreThoseOfANormalisationFromScratch) {
    const std::string sample = test::DataFile("sample_Obcat.txt");
    const std::string normalised = test::DataFile("sample_Obcat_normalised.txt");
    RepeatLikeFromScratch("Obcat.txt", sample, Catalogue);     // free layout first
    RepeatLikeFromScratch("Obcat.txt", normalised, Catalogue); // repeats at once
    // A count line of its own and blank lines: the point lines still come out as they went in.
    RepeatLikeFromScratch("Obcat.txt", "99\r\n\r\n" + normalised.substr(8), Catalogue);
    // Edited between two normalisations: normalised anew.
    std::string edited = normalised;
    edited.replace(edited.find("593718.950"), 10, "593718.951");
    RepeatLikeFromScratch("Obcat.txt", normalised, Catalogue, {.edit = edited});
    // A name of two words comes out with its words the other way round, at every normalisation: the
    // catalogue written is never what the next one would write, so none is repeated by copying.
    RepeatLikeFromScratch("Obcat.txt", "1\r\nab cd 100 200 300\r\n", Catalogue, {.comesBack = false});
}

// A write-protected catalogue that already holds what the normalisation writes stays as it is, whether
// the files are written anew or copied.
TEST(RepeatedNormalisation, AProtectedCatalogueAlreadyNormalisedIsLeftAlone) {
    test::TempDir dir;
    test::WriteFile("Obcat.txt", test::DataFile("sample_Obcat_normalised.txt"));
    ::chmod("Obcat.txt", 0444);
    std::optional<RewriteRecord> record;
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(NormaliseCatalogueFile(CatalogueFiles(), nullptr, &record), 7);
    EXPECT_TRUE(record.has_value());
    EXPECT_EQ(test::ReadFile("Obcat.txt"), test::DataFile("sample_Obcat_normalised.txt"));
    EXPECT_EQ(fs::status("Obcat.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

} // namespace
} // namespace kvlin
