// ComputeTraverse on the files of the working directory.
#include "app/commands.h"
#include "tests/support/fake_screen.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

struct ComputeTraverseTest : ::testing::Test {
    test::TempDir dir;
    test::Bench b;
    void SetUp() override {
        b.enterSampleJob();
        b.w.session.traversePointCount = 7;
    }
    bool enabledAfterRun() const {
        return b.w.model.available(CommandId::AppendComputedPoints) &&
               b.w.model.available(CommandId::OpenSignOff) &&
               b.w.model.available(CommandId::MakePrintableStatement);
    }
};

TEST_F(ComputeTraverseTest, SampleJobWritesListingAndCoordinatesAndShowsTheListing) {
    EXPECT_TRUE(b.press(CommandId::ComputeTraverse));
    EXPECT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    const std::string listing = test::ReadFile("Kvlst.txt");
    const std::string section = test::DataFile("sample_pass3_section.txt");
    ASSERT_GT(listing.size(), section.size());
    EXPECT_EQ(listing.substr(listing.size() - section.size()), section);
    EXPECT_EQ(test::ReadFile("Kvlin.txt"), test::DataFile("sample_Kvlin.txt"));
    EXPECT_EQ(b.w.resultsPane().line(0), "                  Определение угловой невязки");
    EXPECT_EQ(b.w.resultsPane().lineCount(),
              3 * 36u + 4); // three sections of 36 lines, two pairs of empty lines
    // The final section, the adjusted coordinates, is brought into view from its heading.
    EXPECT_EQ(b.w.resultsPane().revealedFrom(), 2 * 36u + 4);
    EXPECT_EQ(b.w.resultsPane().line(2 * 36 + 4),
              "  уравнивание приращений координат, вычисление координат точек теодолитного хода");
    EXPECT_EQ(b.w.session.computedMarker, "kpr");
    EXPECT_TRUE(enabledAfterRun());
    EXPECT_FALSE(std::filesystem::exists("Kvlin.txt.kvlin-new"));
}

TEST_F(ComputeTraverseTest, AToleranceFieldThatIsNoNumberStopsThePassWhereItIsNeeded) {
    b.layer.editField(FieldId::absoluteTolerance, "0,10");
    b.press(CommandId::ComputeTraverse);
    EXPECT_EQ(b.screen.messages, std::vector<std::string>{"error: \"0,10\" is an invalid float\r\n" +
                                                          TypedNumberHint(RegionalRules{})});
    EXPECT_EQ(b.w.session.computedMarker, "kpr");
    EXPECT_FALSE(enabledAfterRun());
    const std::string listing = test::ReadFile("Kvlst.txt");
    EXPECT_NE(listing.find("(kontrol)"), std::string::npos); // the section stops at its summary
    EXPECT_EQ(listing.find("f(abs)"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Kvlin.txt"));
}

TEST_F(ComputeTraverseTest, AMissingControlPointStopsWithItsMessageAndEnablesNothing) {
    test::WriteFile("Kvlin.txt", "earlier\r\n");
    std::string statement = test::DataFile("sample_Kvdat_normalised.txt");
    statement.replace(statement.find("pp4444"), 6, "pp9999");
    test::WriteFile("Kvdat.txt", statement);
    b.press(CommandId::ComputeTraverse);
    EXPECT_EQ(b.screen.messages,
              std::vector<std::string>{"Пункт с именем :\"pp9999\" в каталоге не найден !!!"});
    EXPECT_FALSE(enabledAfterRun());
    EXPECT_EQ(test::ReadFile("Kvlin.txt"), "earlier\r\n");
}

TEST_F(ComputeTraverseTest, CommaLocaleReadsTolerancesWithAComma) {
    b.w.regional = RegionalRules{",", "\xC2\xA0"};
    b.layer.editField(FieldId::absoluteTolerance, "0,10");
    b.press(CommandId::ComputeTraverse);
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_TRUE(enabledAfterRun());
}

} // namespace
} // namespace kvlin
