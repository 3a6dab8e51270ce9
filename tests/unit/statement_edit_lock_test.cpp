// "Правка: РАЗР" / "Правка: ЗАПР": editing Kvdat.txt in the statement pane and writing it back.
#include "app/commands.h"
#include "tests/support/command_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/statement_sample.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using test::CrLf;
using test::Lines;

const std::string kQuestion =
    "Открываем доступ к редактированию Ведомости линейно-угловых измерений: ВНИМАНИЕ! "
    "Открываем доступ к редактированию Ведомости линейно-угловых измерений";
const std::string kOpened = "Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните "
                            "необходимые изменения, строго придерживаясь структуры записей, и завершите "
                            "редактирование нажатием кнопки Правка: ЗАПР";

// A harness with the sample statement normalised, so that "Правка: РАЗР" is available.
struct NormalisedSample : test::CommandHarness {
    NormalisedSample() {
        test::WriteFile("Kvdat.txt", CrLf(test::kSampleStatement));
        chooseCurrentDirectory();
        press(CommandId::NormaliseStatement);
    }
};

bool Available(const test::CommandHarness& b, CommandId id) { return b.w.model.available(id); }

TEST(EditLock, UnlockAfterANormalisationDropsThePaneOnlyLinesAndLockWritesThePaneBack) {
    test::TempDir dir;
    NormalisedSample b;
    b.screen.answers = {true};
    b.press(CommandId::UnlockStatement);
    EXPECT_EQ(b.screen.questions, (Lines{kQuestion}));
    EXPECT_EQ(b.screen.messages, (Lines{kOpened}));
    EXPECT_EQ(b.w.statementPane().lines(), test::kSampleNormalised); // no hyphens, no point count
    EXPECT_FALSE(b.w.statementPane().readOnly());
    for (CommandId id : {CommandId::ReadStatement, CommandId::NormaliseStatement, CommandId::ComputeTraverse,
                         CommandId::UnlockStatement})
        EXPECT_FALSE(Available(b, id)) << InfoOf(id).name;
    EXPECT_TRUE(Available(b, CommandId::LockStatement));

    b.w.statementPane().setText("pp2222\npp1111 56 25 50\n125.122\nT1 1 2 3\n1\npp5555 219 53 24\npp4444\n");
    b.press(CommandId::LockStatement);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"),
              "pp2222\r\npp1111 56 25 50\r\n125.122\r\nT1 1 2 3\r\n1\r\npp5555 219 53 24\r\npp4444\r\n");
    EXPECT_TRUE(b.w.statementPane().readOnly());
    for (CommandId id : {CommandId::ReadStatement, CommandId::NormaliseStatement, CommandId::ComputeTraverse})
        EXPECT_TRUE(Available(b, id)) << InfoOf(id).name;
    EXPECT_FALSE(Available(b, CommandId::LockStatement));
    EXPECT_FALSE(Available(b, CommandId::UnlockStatement)); // until the next normalisation

    b.press(CommandId::NormaliseStatement);
    EXPECT_EQ(b.w.session.traversePointCount, 1);
    EXPECT_TRUE(Available(b, CommandId::UnlockStatement));
}

TEST(EditLock, NoToTheQuestionChangesNothing) {
    test::TempDir dir;
    NormalisedSample b;
    const Lines available = b.availableNames();
    const Lines pane = b.w.statementPane().lines();
    b.screen.answers = {false};
    b.press(CommandId::UnlockStatement);
    EXPECT_TRUE(b.w.statementPane().readOnly());
    EXPECT_EQ(b.w.statementPane().lines(), pane);
    EXPECT_EQ(b.availableNames(), available);
    EXPECT_TRUE(b.screen.messages.empty());
}

TEST(EditLock, AStatementGoneBeforeUnlockIsAnErrorWithoutAQuestion) {
    test::TempDir dir;
    NormalisedSample b;
    std::filesystem::remove("Kvdat.txt");
    const Lines available = b.availableNames();
    b.press(CommandId::UnlockStatement);
    EXPECT_TRUE(b.screen.questions.empty());
    ASSERT_EQ(b.screen.messages.size(), 1u);
    EXPECT_TRUE(b.screen.messages[0].starts_with("error: ")) << b.screen.messages[0];
    EXPECT_TRUE(b.w.statementPane().readOnly());
    EXPECT_EQ(b.availableNames(), available);
}

TEST(EditLock, SavingAnUnchangedPaneEndsTheEntryPanelsLastLine) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    for (CommandId id : {CommandId::CreateStatement, CommandId::WriteStartConnection,
                         CommandId::AddTraversePoint, CommandId::WriteEndConnection})
        b.press(id);
    ASSERT_TRUE(test::ReadFile("Kvdat.txt").ends_with("pp4444"));
    b.screen.answers = {true};
    b.press(CommandId::UnlockStatement);
    b.press(CommandId::LockStatement);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n"
                                           "T1 232 31 48\r\n                    68.781\r\n"
                                           "pp5555  219 53 24\r\npp4444\r\n");
}

TEST(EditLock, UnlockAvailableBeforeTheEntryPanelStaysSoAndShowsTheLinesWrittenSoFar) {
    test::TempDir dir;
    NormalisedSample b;
    b.screen.answers = {true};
    for (CommandId id :
         {CommandId::CreateStatement, CommandId::WriteStartConnection, CommandId::AddTraversePoint}) {
        b.press(id);
        EXPECT_TRUE(Available(b, CommandId::UnlockStatement)) << InfoOf(id).name;
    }
    b.screen.answers = {true};
    b.press(CommandId::UnlockStatement);
    EXPECT_EQ(b.w.statementPane().lines(),
              (Lines{"pp2222", "pp1111  56 25 48", "                    125.122", "T1 232 31 48",
                     "                    68.781"})); // without the hint
}

TEST(EditLock, AFailedSaveLeavesTheFileAsItWasAndThePaneEditable) {
    test::TempDir dir;
    NormalisedSample b;
    b.screen.answers = {true};
    b.press(CommandId::UnlockStatement);
    b.w.statementPane().setText("pp2222\nedited\n");
    std::filesystem::create_directory("Kvdat.txt.kvlin-new"); // the new version cannot be written beside it
    b.screen.messages.clear();
    b.press(CommandId::LockStatement);
    ASSERT_EQ(b.screen.messages.size(), 1u);
    EXPECT_TRUE(b.screen.messages[0].starts_with("error: ")) << b.screen.messages[0];
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), CrLf(test::kSampleNormalised));
    EXPECT_FALSE(b.w.statementPane().readOnly());
    EXPECT_EQ(b.w.statementPane().lines(), (Lines{"pp2222", "edited"}));
    EXPECT_TRUE(Available(b, CommandId::LockStatement));
    EXPECT_FALSE(Available(b, CommandId::NormaliseStatement));

    std::filesystem::remove("Kvdat.txt.kvlin-new");
    b.press(CommandId::LockStatement); // and again, once the disk takes it
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\nedited\r\n");
    EXPECT_TRUE(b.w.statementPane().readOnly());
}

} // namespace
} // namespace kvlin
