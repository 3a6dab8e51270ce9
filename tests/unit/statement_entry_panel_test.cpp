// The entry panel: the lines it writes, exactly as typed, and the availability of its fields and
// buttons at each step.
#include "app/commands.h"
#include "tests/support/command_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/statement_sample.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using test::Lines;
using F = FieldId;

const std::string kHint =
    "Продолжаем заполнять таблицу данными на точки хода, далее переходим к заполнению и записи примыкания";

// The entry fields that can be typed into, in the panel's order.
Lines AvailableEntryFields(const test::CommandHarness& b) {
    Lines names;
    for (FieldId id :
         {F::startFirstName, F::startSecondName, F::startAngle, F::startDistance, F::traverseName,
          F::traverseAngle, F::traverseDistance, F::endFirstName, F::endAngle, F::endSecondName})
        if (b.w.model.fieldAvailable(id))
            names.emplace_back(InfoOf(id).name);
    return names;
}

TEST(EntryPanel, TheFourButtonsWithTheInitialTextsWriteTheSevenLines) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    EXPECT_TRUE(AvailableEntryFields(b).empty());

    b.press(CommandId::CreateStatement); // no file yet: no question
    EXPECT_TRUE(b.screen.questions.empty());
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "");
    EXPECT_EQ(AvailableEntryFields(b),
              (Lines{"startFirstName", "startSecondName", "startAngle", "startDistance"}));
    EXPECT_EQ(b.availableNames(),
              (Lines{"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue", "CreateStatement",
                     "WriteStartConnection", "RecordSignOff", "ExitProgram"}));

    b.press(CommandId::WriteStartConnection);
    const std::string start = "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n";
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), start);
    EXPECT_EQ(b.w.statementPane().lines(),
              (Lines{"pp2222", "pp1111  56 25 48", "                    125.122"}));
    EXPECT_EQ(AvailableEntryFields(b), (Lines{"traverseName", "traverseAngle", "traverseDistance"}));
    EXPECT_EQ(b.availableNames(), (Lines{"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue",
                                         "AddTraversePoint", "RecordSignOff", "ExitProgram"}));

    b.press(CommandId::AddTraversePoint);
    const std::string point = start + "T1 232 31 48\r\n                    68.781\r\n";
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), point); // the hint is in the pane only
    EXPECT_EQ(b.w.statementPane().lines(), (Lines{"pp2222", "pp1111  56 25 48", "                    125.122",
                                                  "T1 232 31 48", "                    68.781", kHint}));
    EXPECT_EQ(AvailableEntryFields(b), (Lines{"traverseName", "traverseAngle", "traverseDistance",
                                              "endFirstName", "endAngle", "endSecondName"}));
    EXPECT_EQ(b.availableNames(),
              (Lines{"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue", "AddTraversePoint",
                     "WriteEndConnection", "RecordSignOff", "ExitProgram"}));

    b.press(CommandId::WriteEndConnection);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), point + "pp5555  219 53 24\r\npp4444"); // no line end at the end
    EXPECT_EQ(b.w.statementPane().lines(),
              (Lines{"pp2222", "pp1111  56 25 48", "                    125.122", "T1 232 31 48",
                     "                    68.781", "pp5555  219 53 24", "pp4444"}));
    EXPECT_TRUE(AvailableEntryFields(b).empty());
    EXPECT_EQ(b.availableNames(), (Lines{"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue",
                                         "ReadStatement", "NormaliseStatement", "UnlockStatement",
                                         "ComputeTraverse", "RecordSignOff", "ExitProgram"}));

    b.press(CommandId::NormaliseStatement);
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_EQ(b.w.session.traversePointCount, 1);
    EXPECT_FALSE(b.w.model.available(CommandId::CreateStatement)); // one statement a run
}

TEST(EntryPanel, EachFurtherPointIsAppendedAndTheTextsAreWrittenAsTyped) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::CreateStatement);
    b.layer.editField(F::startFirstName, " A ");
    b.layer.editField(F::startSecondName, "");
    b.layer.editField(F::startAngle, "1,5 2");
    b.press(CommandId::WriteStartConnection);
    b.press(CommandId::AddTraversePoint);
    b.layer.editField(F::traverseName, "T2");
    b.layer.editField(F::traverseDistance, "\t7 ");
    b.press(CommandId::AddTraversePoint);
    b.press(CommandId::WriteEndConnection);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), " A \r\n  1,5 2\r\n                    125.122\r\n"
                                           "T1 232 31 48\r\n                    68.781\r\n"
                                           "T2 232 31 48\r\n                    \t7 \r\n"
                                           "pp5555  219 53 24\r\npp4444");
    EXPECT_EQ(b.w.statementPane().lineCount(), 9u); // the hint went with the reload
}

TEST(EntryPanel, NoToTheOverwriteQuestionChangesNothing) {
    test::TempDir dir;
    test::WriteFile("Kvdat.txt", test::CrLf(test::kSampleStatement));
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    const Lines available = b.availableNames();
    const Lines pane = b.w.statementPane().lines();
    b.screen.answers = {false};
    b.press(CommandId::CreateStatement);
    EXPECT_EQ(b.screen.questions,
              (Lines{"Создание нового файла Kvdat.txt: В каталоге уже есть файл Kvdat.txt Перезаписать?"}));
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), test::CrLf(test::kSampleStatement));
    EXPECT_EQ(b.availableNames(), available);
    EXPECT_TRUE(AvailableEntryFields(b).empty());
    EXPECT_EQ(b.w.statementPane().lines(), pane);

    b.screen.answers = {true};
    b.press(CommandId::CreateStatement);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "");
    EXPECT_TRUE(b.w.model.available(CommandId::WriteStartConnection));
}

TEST(EntryPanel, WriteStartConnectionReplacesWhatWasPutIntoTheFile) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::CreateStatement);
    test::WriteFile("Kvdat.txt", "typed in meanwhile\r\nand more\r\n");
    b.press(CommandId::WriteStartConnection);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n");
}

} // namespace
} // namespace kvlin
