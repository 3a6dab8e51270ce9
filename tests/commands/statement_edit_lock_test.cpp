// "Правка: РАЗР" / "Правка: ЗАПР": editing Kvdat.txt in the statement pane and writing it back.
#include "app/commands.h"
#include "statement/entry_panel.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/new_versions.h"
#include "tests/support/statement_sample.h"
#include "tests/support/temp_dir.h"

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
    b.screen.messages.clear();
    {
        const test::FullDiskUnder full("Kvdat.txt"); // the new version cannot be written beside it
        b.press(CommandId::LockStatement);
    }
    ASSERT_EQ(b.screen.messages.size(), 1u);
    EXPECT_TRUE(b.screen.messages[0].starts_with("error: ")) << b.screen.messages[0];
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), CrLf(test::kSampleNormalised));
    EXPECT_FALSE(b.w.statementPane().readOnly());
    EXPECT_EQ(b.w.statementPane().lines(), (Lines{"pp2222", "edited"}));
    EXPECT_TRUE(Available(b, CommandId::LockStatement));
    EXPECT_FALSE(Available(b, CommandId::NormaliseStatement));

    b.press(CommandId::LockStatement); // and again, once the disk takes it
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\nedited\r\n");
    EXPECT_TRUE(b.w.statementPane().readOnly());
}

// The entry panel used while the statement is unlocked: its hint shows in the pane, but saving the pane
// writes only the file's lines, and the statement the panel ends is computable.
TEST(EditLock, LinesOnlyThePaneShowsNeverReachTheFile) {
    test::TempDir dir;
    NormalisedSample b;
    b.screen.answers = {true, true};
    b.press(CommandId::UnlockStatement);
    b.press(CommandId::CreateStatement);
    b.press(CommandId::WriteStartConnection);
    b.press(CommandId::AddTraversePoint);
    ASSERT_EQ(b.w.statementPane().lines().back(), kEntryHint);
    b.press(CommandId::LockStatement);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n"
                                           "T1 232 31 48\r\n                    68.781\r\n");
    b.press(CommandId::WriteEndConnection);
    b.screen.messages.clear();
    b.press(CommandId::NormaliseStatement);
    EXPECT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    EXPECT_EQ(b.w.session.traversePointCount, 1);

    // The same for the summary lines of a normalisation, should they ever be in an editable pane.
    b.w.statementPane().setReadOnly(false);
    b.w.statementPane().saveToFile("Kvdat.txt");
    EXPECT_EQ(test::ReadFile("Kvdat.txt").find("Всего точек"), std::string::npos);
}

// A statement typed in another editor keeps its bytes through an edit of other lines: unlocking names
// the lines that cannot be shown as they are, and saving writes them back unchanged.
TEST(EditLock, LinesOfAnotherEncodingAreNamedAtUnlockAndSavedByteForByte) {
    test::TempDir dir;
    const std::string cp1251Name = "\xD2\xEE\xF7\xEA\xE0"; // "Точка" in CP1251
    NormalisedSample b;
    test::WriteFile("Kvdat.txt", "pp2222\r\npp1111 56 25 48\r\n125.122\r\n" + cp1251Name +
                                     " 232 31 48\r\n68.781\r\npp5555 219\x01 53 24\r\npp4444\r\n");
    b.screen.answers = {true};
    b.screen.messages.clear();
    b.press(CommandId::UnlockStatement);
    ASSERT_EQ(b.screen.messages.size(), 2u);
    EXPECT_EQ(b.screen.messages[0],
              "В файле Kvdat.txt есть строки, которые нельзя показать в точности (байты не в кодировке UTF-8 "
              "или управляющие знаки), строки 4, 6.\r\nЕсли их не менять, они будут записаны как есть; в "
              "измененной строке такие знаки могут быть заменены.");
    EXPECT_EQ(b.screen.messages[1], kOpened);

    Lines lines = b.w.statementPane().lines();
    lines[2] = "125.5";
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    b.w.statementPane().setText(text); // the other lines as the pane gave them
    b.press(CommandId::LockStatement);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\npp1111 56 25 48\r\n125.5\r\n" + cp1251Name +
                                               " 232 31 48\r\n68.781\r\npp5555 219\x01 53 24\r\npp4444\r\n");
}

// "Выход" with the statement unlocked and changed asks first: Yes saves as "Правка: ЗАПР" would, No
// leaves without saving, Cancel stays. A save that fails keeps the program open with the edits.
TEST(EditLock, LeavingWithUnsavedEditsAsksWhetherToSave) {
    const std::string kSaveQuestion =
        "Выход: Изменения Ведомости линейно-угловых измерений не записаны в файл "
        "Kvdat.txt. Записать их перед выходом?";
    const std::string edited = "pp2222\npp1111 56 25 50\n125.122\npp5555 219 53 24\npp4444\n";
    const std::string saved = "pp2222\r\npp1111 56 25 50\r\n125.122\r\npp5555 219 53 24\r\npp4444\r\n";
    struct Case {
        Answer answer;
        bool protectedFile;
        bool exits;
        bool saves;
    };
    for (const Case& c : {Case{Answer::Yes, false, true, true}, Case{Answer::No, false, true, false},
                          Case{Answer::Cancel, false, false, false}, Case{Answer::Yes, true, false, false}}) {
        test::TempDir dir;
        NormalisedSample b;
        b.screen.answers = {true};
        b.press(CommandId::UnlockStatement);
        b.w.statementPane().setText(edited);
        if (c.protectedFile)
            std::filesystem::permissions("Kvdat.txt", std::filesystem::perms::owner_read);
        b.screen.questions.clear();
        b.screen.messages.clear();
        b.screen.answer(c.answer);
        b.press(CommandId::ExitProgram);
        EXPECT_EQ(b.screen.questions, Lines{kSaveQuestion});
        EXPECT_EQ(b.w.model.exitRequested(), c.exits);
        EXPECT_EQ(test::ReadFile("Kvdat.txt"), c.saves ? saved : CrLf(test::kSampleNormalised));
        EXPECT_EQ(b.screen.messages.size(), c.protectedFile ? 1u : 0u);
        if (!c.exits) { // the edits are still there to be saved
            EXPECT_FALSE(b.w.statementPane().readOnly());
            EXPECT_EQ(b.w.statementPane().text(), edited);
        }
    }
}

TEST(EditLock, LeavingWithoutUnsavedEditsAsksNothing) {
    test::TempDir dir;
    NormalisedSample b;
    b.press(CommandId::ExitProgram); // locked
    EXPECT_TRUE(b.w.model.exitRequested());

    NormalisedSample unlocked;
    unlocked.screen.answers = {true};
    unlocked.press(CommandId::UnlockStatement);
    unlocked.w.statementPane().setText(unlocked.w.statementPane().text()); // typed back as it was
    unlocked.press(CommandId::ExitProgram);
    EXPECT_TRUE(unlocked.w.model.exitRequested());
    EXPECT_EQ(unlocked.screen.questions.size(), 1u); // the unlock's own
}

} // namespace
} // namespace kvlin
