// "Упорядочить файл Kvdat.txt" as the user meets it: the pane, the point count, "Правка: РАЗР", and an
// error that names the line to fix.
#include "app/commands.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/statement_sample.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using test::CrLf;
using test::Lines;

TEST(NormaliseStatementCommand, ShowsTheStatementAndCountsThePoints) {
    test::TempDir dir;
    test::WriteFile("Kvdat.txt", CrLf(test::kSampleStatement));
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::NormaliseStatement);
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_EQ(b.w.session.traversePointCount, 7);
    Lines shown = test::kSampleNormalised;
    shown.push_back("-----------------------");
    shown.push_back("Всего точек:     7");
    EXPECT_EQ(b.w.statementPane().lines(), shown);
    EXPECT_TRUE(b.w.statementPane().readOnly());
    EXPECT_TRUE(b.w.model.available(CommandId::UnlockStatement));
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), CrLf(test::kSampleNormalised)); // the two pane lines are not in it
}

TEST(NormaliseStatementCommand, AMissingStatementChangesNothing) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.w.session.traversePointCount = 3;
    const Lines helpText = b.w.statementPane().lines();
    b.press(CommandId::NormaliseStatement);
    EXPECT_EQ(b.screen.messages, (Lines{"В каталоге нет файла Kvdat.txt"}));
    EXPECT_EQ(b.w.statementPane().lines(), helpText);
    EXPECT_EQ(b.w.session.traversePointCount, 3);
    EXPECT_FALSE(b.w.model.available(CommandId::UnlockStatement));
}

TEST(NormaliseStatementCommand, AFaultIsShownWithItsLineAndChangesNothingElse) {
    test::TempDir dir;
    const std::string faulty = "pp2222\r\n\r\npp1111 56 25 48,1\r\n125.122\r\npp5555 219 53 24\r\npp4444\r\n";
    test::WriteFile("Kvdat.txt", faulty);
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::ReadStatement);
    b.w.session.traversePointCount = 3;
    b.press(CommandId::NormaliseStatement);
    ASSERT_EQ(b.screen.messages.size(), 1u);
    EXPECT_EQ(
        b.screen.messages[0],
        "error: Invalid input\r\nФайл Kvdat.txt, строка 3: \"pp1111 56 25 48,1\"\r\nОжидались имя точки и "
        "измеренный на ней угол: градусы, минуты и секунды — три числа через пробел, дробная часть через "
        "точку.");
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), faulty);
    EXPECT_EQ(b.w.statementPane().lines(),
              (Lines{"pp2222", "", "pp1111 56 25 48,1", "125.122", "pp5555 219 53 24", "pp4444"}));
    EXPECT_EQ(b.w.session.traversePointCount, 3);
    EXPECT_FALSE(b.w.model.available(CommandId::UnlockStatement));
}

TEST(NormaliseStatementCommand, ReadingTheStatementTakesUnlockAwayUntilTheNextNormalisation) {
    test::TempDir dir;
    test::WriteFile("Kvdat.txt", CrLf(test::kSampleStatement));
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::NormaliseStatement);
    ASSERT_TRUE(b.w.model.available(CommandId::UnlockStatement));
    b.press(CommandId::ReadStatement);
    EXPECT_FALSE(b.w.model.available(CommandId::UnlockStatement));
    EXPECT_EQ(b.w.statementPane().lines(), test::kSampleNormalised);
    b.press(CommandId::NormaliseStatement);
    EXPECT_TRUE(b.w.model.available(CommandId::UnlockStatement));
}

} // namespace
} // namespace kvlin
