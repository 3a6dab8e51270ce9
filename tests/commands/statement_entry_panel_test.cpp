// The entry panel: the lines it writes, exactly as typed, and the availability of its fields and
// buttons at each step.
#include "app/commands.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/statement_sample.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    b.layer.editField(F::startSecondName, "B");
    b.layer.editField(F::startAngle, "1,5 2");
    b.press(CommandId::WriteStartConnection);
    b.press(CommandId::AddTraversePoint);
    b.layer.editField(F::traverseName, "T2");
    b.layer.editField(F::traverseDistance, " 7 ");
    b.press(CommandId::AddTraversePoint);
    b.press(CommandId::WriteEndConnection);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), " A \r\nB  1,5 2\r\n                    125.122\r\n"
                                           "T1 232 31 48\r\n                    68.781\r\n"
                                           "T2 232 31 48\r\n                     7 \r\n"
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

// A statement that vanished after it was begun is not made anew by appending, which would leave a file
// of only the later lines: the command stops naming the file.
TEST(EntryPanel, AppendingToAStatementThatVanishedStopsNamingIt) {
    for (CommandId command : {CommandId::AddTraversePoint, CommandId::WriteEndConnection}) {
        test::TempDir dir;
        test::CommandHarness b;
        b.chooseCurrentDirectory();
        b.press(CommandId::CreateStatement);
        b.press(CommandId::WriteStartConnection);
        b.press(CommandId::AddTraversePoint);
        std::filesystem::remove("Kvdat.txt");
        const Lines available = b.availableNames();
        b.press(command);
        EXPECT_EQ(b.screen.messages,
                  (Lines{"error: Ошибка ввода-вывода: не удалось открыть для дописывания файл "
                         "Kvdat.txt\r\nфайл или каталог не найден"}))
            << InfoOf(command).name;
        EXPECT_FALSE(std::filesystem::exists("Kvdat.txt")) << InfoOf(command).name;
        EXPECT_EQ(b.availableNames(), available) << InfoOf(command).name;
    }
}

// Names the statement cannot carry are refused where they are typed, field by field, before anything
// is written; blanks around a name do no harm and pass.
TEST(EntryPanel, NamesTheStatementCannotCarryAreRefusedWhereTheyAreTyped) {
    struct Case {
        CommandId command;
        FieldId field;
        std::string typed;
        std::string message; // empty: accepted
    };
    const std::string blank = "Имя точки не должно содержать пробелов и двойных кавычек: ";
    const std::string tooLong = "Имя точки длиннее 8 знаков (русская буква считается за два знака): ";
    const Case cases[] = {
        {CommandId::WriteStartConnection, F::startFirstName, "", "Поле \"Исх.1-й:\". Имя точки не введено"},
        {CommandId::WriteStartConnection, F::startSecondName, "   ",
         "Поле \"Исх. 2-й:\". Имя точки не введено"},
        {CommandId::WriteStartConnection, F::startFirstName, "pp 2222",
         "Поле \"Исх.1-й:\". " + blank + "pp 2222"},
        {CommandId::WriteStartConnection, F::startSecondName, " pp1111 ", ""},
        {CommandId::AddTraversePoint, F::traverseName, "", "Поле \"i-я точка:\". Имя точки не введено"},
        {CommandId::AddTraversePoint, F::traverseName, "T\"1", "Поле \"i-я точка:\". " + blank + "T\"1"},
        {CommandId::AddTraversePoint, F::traverseName, "Точка1",
         "Поле \"i-я точка:\". " + tooLong + "Точка1"},
        {CommandId::AddTraversePoint, F::traverseName, "Точк", ""},
        {CommandId::AddTraversePoint, F::traverseName, "T12345678",
         "Поле \"i-я точка:\". " + tooLong + "T12345678"},
        {CommandId::WriteEndConnection, F::endFirstName, "", "Поле \"Исх. 3-й:\". Имя точки не введено"},
        {CommandId::WriteEndConnection, F::endSecondName, "pp 4444",
         "Поле \"Исх. 4-й:\". " + blank + "pp 4444"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::CommandHarness b;
        b.chooseCurrentDirectory();
        b.press(CommandId::CreateStatement);
        if (c.command != CommandId::WriteStartConnection)
            b.press(CommandId::WriteStartConnection);
        if (c.command == CommandId::WriteEndConnection)
            b.press(CommandId::AddTraversePoint);
        const std::string before = test::ReadFile("Kvdat.txt");
        const Lines available = b.availableNames();
        b.layer.editField(c.field, c.typed);
        b.press(c.command);
        if (c.message.empty()) {
            EXPECT_TRUE(b.screen.messages.empty()) << c.typed;
            EXPECT_NE(test::ReadFile("Kvdat.txt"), before) << c.typed;
            continue;
        }
        EXPECT_EQ(b.screen.messages, Lines{c.message}) << c.typed;
        EXPECT_EQ(test::ReadFile("Kvdat.txt"), before) << c.typed;
        EXPECT_EQ(b.availableNames(), available) << c.typed;
    }
}

} // namespace
} // namespace kvlin
