// Inputs as people really produce them: other editors' byte-order marks and line ends, tabs, names in
// a legacy single-byte encoding, a last line without a line end, long traverses and large catalogues.
#include "app/commands.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kvlin {
namespace {

bool Computed(const test::CommandHarness& b) { return b.w.model.available(CommandId::OpenSignOff); }

TEST(RealInputs, TheSampleAsOtherEditorsSaveItGivesTheSameAdjustment) {
    test::TempDir dir;
    // A byte-order mark, tabs, CR-only line ends, a point named in CP1251 ("ПС1"), no final line end.
    test::WriteFile("Obcat.txt", "\xEF\xBB\xBF"
                                 "7\r"
                                 "pp1111\t593718.950\t2324953.470\t225.123\r"
                                 "\xCF\xD1"
                                 "1 593500 2325500 1\r"
                                 "\t\r"
                                 "pp2222   593951.780 2325309.070 205.321\r"
                                 "pp4444   593420.500 2325596.930 255.000\r"
                                 "pp5555\t\t593350.650 2325201.120 235.222");
    test::WriteFile("Kvdat.txt", "\xEF\xBB\xBF"
                                 "pp2222\rpp1111\t56 25 48.1\r\t125.122\r"
                                 "T1 232 31 48\r68.781\rT2 201 3 36\r71.414\rT3 195 12 0\r107.317\r"
                                 "T4 155 54 0\r58.251\rT5 146 15 0\r47.008\rT6 155 49 11.9\r95.304\r"
                                 "T7 100 7 12\r81.070\rpp5555 219 53 24\rpp4444");
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::ComputeTraverse);
    EXPECT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    EXPECT_EQ(test::ReadFile("Kvlin.txt"), test::DataFile("sample_Kvlin.txt"));
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), test::DataFile("sample_Kvdat_normalised.txt"));
    const std::string catalogue = test::ReadFile("Obcat.txt");
    EXPECT_EQ(catalogue.rfind("     5\r\n", 0), 0u); // no mark in front, the true count
    EXPECT_NE(catalogue.find("     \xCF\xD1"
                             "1 593500.000 2325500.000     1.000\r\n"),
              std::string::npos);
}

TEST(RealInputs, AStatementOfThousandsOfPoints) {
    test::TempDir dir;
    // A straight traverse along +Y: 5000 legs of 10 m, every angle 180 degrees.
    constexpr int kPoints = 4999;
    test::WriteFile("Obcat.txt", "4\r\nA 1000 0 0\r\nB 1000 100 0\r\nC 1000 50100 0\r\nD 1000 50200 0\r\n");
    std::string statement = "A\r\nB 180 0 0\r\n10\r\n";
    for (int k = 1; k <= kPoints; ++k)
        statement += "T" + std::to_string(k) + " 180 0 0\r\n10\r\n";
    statement += "C 180 0 0\r\nD\r\n";
    test::WriteFile("Kvdat.txt", statement);
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::ComputeTraverse);
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_TRUE(Computed(b));
    EXPECT_EQ(b.w.session.traversePointCount, kPoints);
    const std::string coordinates = test::ReadFile("Kvlin.txt");
    EXPECT_EQ(coordinates.rfind("      4999\r\n", 0), 0u);
    EXPECT_NE(coordinates.find("   T4999      1000.000     50090.000     0.000\r\n"), std::string::npos);
}

TEST(RealInputs, ACatalogueOfAHundredThousandPoints) {
    test::TempDir dir;
    std::string catalogue = "100004\r\n";
    for (int k = 1; k <= 100000; ++k)
        catalogue += "K" + std::to_string(k) + " " + std::to_string(400000 + k) + ".125 2300000.5 " +
                     std::to_string(k % 300) + "\r\n";
    catalogue +=
        test::DataFile("sample_Obcat_normalised.txt").substr(8); // the sample points, after its count line
    test::WriteFile("Obcat.txt", catalogue);
    test::WriteFile("Kvdat.txt", test::DataFile("sample_Kvdat_normalised.txt"));
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::ComputeTraverse);
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_EQ(test::ReadFile("Kvlin.txt"), test::DataFile("sample_Kvlin.txt"));
    EXPECT_EQ(b.w.cataloguePane().line(b.w.cataloguePane().lineCount() - 1), "- Всего пунктов: 100007");
}

} // namespace
} // namespace kvlin
