// ComputeTraverse on the files of the working directory.
#include "app/commands.h"
#include "catalogue/catalogue_rewrite.h"
#include "core/traverse/traverse_observer.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/new_versions.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

struct ComputeTraverseTest : ::testing::Test {
    test::TempDir dir;
    test::CommandHarness b;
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
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), test::DataFile("sample_Kvlst.txt"));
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
    EXPECT_EQ(test::NewVersionsIn(), std::vector<std::string>{});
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

// What a front end puts on the workbench hears every computation, after the command's own observers:
// by the end of a pass the pane already shows that pass's section.
struct PassWatcher : TraverseObserver {
    Workbench* w = nullptr;
    long long stations = 0;
    std::vector<std::size_t> paneLinesAtPassEnd;
    std::vector<std::string> ends;
    void station(const StationRow&) override { ++stations; }
    void passEnds(const PassEnd&) override { paneLinesAtPassEnd.push_back(w->resultsPane().lineCount()); }
    void computationEnds(const TraverseEnd& end) override {
        const bool missingInput = end.how == TraverseEnd::How::MissingInput;
        ends.push_back((end.complete() ? "complete"
                        : missingInput ? "missing input"
                                       : "other") +
                       std::string(" after ") + std::to_string(end.passesCompleted));
    }
};

TEST_F(ComputeTraverseTest, ObserversOnTheWorkbenchHearTheComputationAfterThePane) {
    PassWatcher watcher;
    watcher.w = &b.w;
    b.w.traverseObservers.push_back(&watcher);
    b.press(CommandId::ComputeTraverse);
    EXPECT_EQ(watcher.stations, 3 * 8);
    EXPECT_EQ(watcher.paneLinesAtPassEnd, (std::vector<std::size_t>{36, 2 * 36 + 2, 2 * 36 + 2}));
    EXPECT_EQ(watcher.ends, std::vector<std::string>{"complete after 3"});
    EXPECT_TRUE(enabledAfterRun());
}

// A statement gone before pass 2 stops the computation there: the observers hear why, with the
// first section shown.
TEST_F(ComputeTraverseTest, AnInputMissingBeforeALaterPassEndsTheComputationForTheObservers) {
    PassWatcher watcher;
    watcher.w = &b.w;
    b.w.traverseObservers.push_back(&watcher);
    b.layer.editField(FieldId::angleTolerance, "5"); // so that pass 1 shows a message
    b.screen.onRecord = [](const std::string& entry) {
        if (entry == "message: Углы не в допуске !!!")
            std::filesystem::remove("Kvdat.txt");
    };
    b.press(CommandId::ComputeTraverse);
    EXPECT_EQ(watcher.ends, std::vector<std::string>{"missing input after 1"});
    EXPECT_EQ(watcher.paneLinesAtPassEnd, std::vector<std::size_t>{37}); // the section and its tolerance line
    EXPECT_FALSE(enabledAfterRun());
}

// A catalogue that every normalisation changes (a name of two words comes out the other way round) is
// normalised anew before each pass, never repeated by copying: it and its backup are what three
// normalisations from scratch leave.
TEST_F(ComputeTraverseTest, ACatalogueEveryNormalisationChangesIsNormalisedAnewBeforeEachPass) {
    const std::string input = test::DataFile("sample_Obcat_normalised.txt") + "ab cd 100 200 300\r\n";
    test::WriteFile("Obcat.txt", input);
    EXPECT_TRUE(b.press(CommandId::ComputeTraverse));
    EXPECT_EQ(test::ReadFile("Kvlin.txt"), test::DataFile("sample_Kvlin.txt"));
    const std::string catalogue = test::ReadFile("Obcat.txt"), backup = test::ReadFile("obcat.bak");
    test::WriteFile("Obcat.txt", input);
    for (int pass = 0; pass < 3; ++pass)
        NormaliseCatalogueFile(CatalogueFiles());
    EXPECT_EQ(catalogue, test::ReadFile("Obcat.txt"));
    EXPECT_EQ(backup, test::ReadFile("obcat.bak"));
}

} // namespace
} // namespace kvlin
