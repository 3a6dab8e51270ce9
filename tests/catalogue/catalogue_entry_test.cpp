// Adding points to the catalogue: the names the file can carry, the duplicate check by position, the
// entry layout, and appending that never merges a point with the line before it nor loses it as the
// count line. Also the computed points copied from the coordinate file.
#include "catalogue/catalogue_rewrite.h"
#include "catalogue/computed_points.h"
#include "catalogue/point_entry.h"
#include "catalogue/point_layouts.h"
#include "tests/support/catalogue_test_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using test::ReadFile;
using test::WriteFile;

TEST(RefuseCatalogueName, OneWordOfAtMostEightBytes) {
    const std::string blankOrQuote = "Имя точки не должно содержать пробелов и двойных кавычек: ";
    const std::string tooLong = "Имя точки длиннее 8 знаков (русская буква считается за два знака): ";
    const std::pair<std::string, std::string> cases[] = {
        {"pp6666", ""},
        {"BazaKPR0", ""},
        {"Пунк", ""}, // four Cyrillic letters are eight bytes
        {"Pt 1", blankOrQuote + "Pt 1"},
        {"Pt\t1", blankOrQuote + "Pt\t1"},
        {"a\"b", blankOrQuote + "a\"b"},
        {"BazaKPR01", tooLong + "BazaKPR01"},
        {"Пункт1", tooLong + "Пункт1"},
    };
    for (const auto& [name, refusal] : cases)
        EXPECT_EQ(RefuseCatalogueName(name).value_or(""), refusal) << name;
}

TEST(CatalogueHasName, ReadsNamesByPositionAfterTheCountLine) {
    test::TempDir dir;
    WriteFile("Obcat.txt", test::kSampleCatalogue);
    EXPECT_TRUE(CatalogueHasName("Obcat.txt", "pp1111")); // "pp1111  " fits the name columns
    EXPECT_TRUE(CatalogueHasName("Obcat.txt", "BazaKPR0"));
    EXPECT_FALSE(CatalogueHasName("Obcat.txt", "All")); // the name field reads "All    5"
    EXPECT_FALSE(CatalogueHasName("Obcat.txt", "PP1111"));
    EXPECT_FALSE(CatalogueHasName("Obcat.txt", "7")); // the count line is no point
}

TEST(PointLayouts, EntryAndNormalisedLines) {
    const std::pair<ControlPoint, std::pair<std::string, std::string>> cases[] = {
        {{"All", 588240, 2254100, 325},
         {"     All    588240.000   2254100.000   325.000", "     All 588240.000 2254100.000   325.000"}},
        {{"pp6666", 593000.5, 2325000.25, 210},
         {"  pp6666    593000.500   2325000.250   210.000", "  pp6666 593000.500 2325000.250   210.000"}},
        {{"", -0.0004, 0.0005, -1.5},
         {"                -0.000         0.001    -1.500", "             -0.000       0.001    -1.500"}},
        {{"BazaKPR0", 1234567890.125, -123456789.5, 123456.789},
         {"BazaKPR0 1234567890.125 -123456789.500 123456.789",
          "BazaKPR0 1234567890.125 -123456789.500 123456.789"}},
    };
    for (const auto& [point, lines] : cases) {
        std::string entry, normalised;
        AppendEntryPointLine(entry, point);
        AppendNormalisedPointLine(normalised, point);
        EXPECT_EQ(entry, lines.first) << point.name;
        EXPECT_EQ(normalised, lines.second) << point.name;
    }
}

TEST(CreateCatalogueWithPoint, CountLineAndEntryLine) {
    test::TempDir dir;
    CreateCatalogueWithPoint("Obcat.txt", {"pp6666", 593000.5, 2325000.25, 210});
    EXPECT_EQ(ReadFile("Obcat.txt"), "   1\r\n  pp6666    593000.500   2325000.250   210.000\r\n");
}

struct AppendCase {
    const char* what;
    std::string before;
    std::string after;
    long long pointsAfterNormalising;
};

TEST(AppendCataloguePoint, ThePointStartsALineOfItsOwnBelowTheCountLine) {
    const std::string added = "  pp6666    593000.500   2325000.250   210.000\r\n";
    const AppendCase cases[] = {
        {"an ordinary catalogue", "     1\r\n     pp1      1.000       2.000     3.000\r\n",
         "     1\r\n     pp1      1.000       2.000     3.000\r\n" + added, 2},
        {"a last line without line end is ended first", "1\r\npp1 1 2 3", "1\r\npp1 1 2 3\r\n" + added, 2},
        {"a last line ended by a bare CR", "1\r\npp1 1 2 3\r", "1\r\npp1 1 2 3\r" + added, 2},
        {"an empty catalogue gets a count line", "", "   1\r\n" + added, 1},
        {"a byte-order mark alone counts as empty", "\xEF\xBB\xBF", "\xEF\xBB\xBF   1\r\n" + added, 1},
        {"blank lines only", "\r\n  \r\n", "\r\n  \r\n" + added, 1},
        {"blanks without line end", "   ", "   \r\n" + added, 1},
    };
    for (const AppendCase& c : cases) {
        test::TempDir dir;
        WriteFile("Obcat.txt", c.before);
        AppendCataloguePoint("Obcat.txt", {"pp6666", 593000.5, 2325000.25, 210});
        EXPECT_EQ(ReadFile("Obcat.txt"), c.after) << c.what;
        EXPECT_EQ(NormaliseCatalogueFile(CatalogueFiles()), c.pointsAfterNormalising) << c.what;
        EXPECT_NE(ReadFile("Obcat.txt").find("  pp6666 593000.500 2325000.250   210.000\r\n"),
                  std::string::npos)
            << c.what;
    }
}

TEST(AppendComputedPointLines, CopiesEveryLineAfterTheCountLine) {
    test::TempDir dir;
    WriteFile("Kvlin.txt", test::kSampleCoordinates + "\r\n");
    WriteFile("Obcat.txt", test::kNormalisedSample);
    AppendComputedPointLines("Kvlin.txt", "Obcat.txt");
    EXPECT_EQ(ReadFile("Obcat.txt"),
              test::kNormalisedSample + test::kSampleCoordinates.substr(12) + "\r\n"); // blank line included
    EXPECT_EQ(NormaliseCatalogueFile(CatalogueFiles()), 14);
    EXPECT_EQ(ReadFile("Obcat.txt"),
              "     14" + test::kNormalisedSample.substr(6) + test::kNormalisedComputedPoints);
}

TEST(AppendComputedPointLines, GuardsTheEndOfTheCatalogue) {
    test::TempDir dir;
    WriteFile("Kvlin.txt", "         1\nT1 1 2 0");
    WriteFile("Obcat.txt", "1\r\npp1 1 2 3");
    AppendComputedPointLines("Kvlin.txt", "Obcat.txt");
    EXPECT_EQ(ReadFile("Obcat.txt"), "1\r\npp1 1 2 3\r\nT1 1 2 0\r\n");
    WriteFile("Obcat.txt", ""); // the coordinate file's count line stands in for the missing one
    AppendComputedPointLines("Kvlin.txt", "Obcat.txt");
    EXPECT_EQ(ReadFile("Obcat.txt"), "         1\r\nT1 1 2 0\r\n");
    WriteFile("Kvlin.txt", "         0\r\n"); // nothing to copy: the catalogue is not touched
    WriteFile("Obcat.txt", "1\r\npp1 1 2 3");
    AppendComputedPointLines("Kvlin.txt", "Obcat.txt");
    EXPECT_EQ(ReadFile("Obcat.txt"), "1\r\npp1 1 2 3");
}

} // namespace
} // namespace kvlin
