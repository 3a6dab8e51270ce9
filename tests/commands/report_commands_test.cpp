// The sign-off form, the printable statement and the word-processor copy as commands on the files of
// the working directory, after the sample job has been computed.
#include "app/commands.h"
#include "core/files/line_reader.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/closed_directory.h"
#include "tests/support/new_versions.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvlin {
namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::string>;
using test::LinesOf;

const std::string kNoListing = "В каталоге нет файла  Kvlst.txt ";
const std::string kComputeFirst = "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Kvlin.txt\"";
const std::string kStatementFirst = "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Kvlin.txt\" и \"Сформировать "
                                    "отчет для печати в файл Kvlst.txt\"";

const std::vector<std::string> kInstructionLines{
    "",
    std::string(11, ' ') + std::string(39, '-') + std::string(17, ' '),
    "",
    "      В рабочей папке откройте в Word файл Kvlin.txt.doc",
    "      Кодировку текста оставьте по умолчанию",
    "      В Разметка страницы установите Ориентация / Альбомная",
    "      или выделите весь текст и установите высоту шрифта 6.5",
    "      Сохраните файл в версии Word, принятой по умолчанию на вашем ПК",
    "      или просто скопируйте текст в файл вашего отчета",
    "      по инженерно-геодезическим работам.",
};

struct ReportCommandsTest : ::testing::Test {
    test::TempDir dir;
    test::CommandHarness b;
    void SetUp() override {
        b.enterSampleJob();
        b.w.session.traversePointCount = 7;
    }
    void compute() {
        ASSERT_TRUE(b.press(CommandId::ComputeTraverse));
        ASSERT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    }
    bool available(CommandId id) const { return b.w.model.available(id); }
    std::vector<std::string> pane() const { return b.w.model.pane(PaneId::Results).lines(); }
};

TEST_F(ReportCommandsTest, SampleJobStatementReplacesTheListingAndGoesToTheWordCopy) {
    compute();
    b.press(CommandId::OpenSignOff);
    test::WriteFile("Kvlin_v.txt", std::string(10000, 'x')); // left by an interrupted run
    test::WriteFile("Kvlin.txt.doc", std::string(10000, 'y'));

    EXPECT_TRUE(b.press(CommandId::MakePrintableStatement));
    const std::string golden = test::DataFile("sample_printable_statement.txt");
    EXPECT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), golden);
    EXPECT_FALSE(fs::exists("Kvlin_v.txt"));
    EXPECT_EQ(test::NewVersionsIn(), std::vector<std::string>{});
    EXPECT_EQ(pane(), LinesOf(golden));
    EXPECT_FALSE(b.w.model.signOffShown());
    EXPECT_TRUE(available(CommandId::MakeWordReport));
    EXPECT_FALSE(available(CommandId::MakePrintableStatement));

    const auto statementTime = fs::last_write_time("Kvlst.txt") - std::chrono::hours(3);
    fs::last_write_time("Kvlst.txt", statementTime);
    EXPECT_TRUE(b.press(CommandId::MakeWordReport));
    EXPECT_TRUE(b.screen.messages.empty()) << b.screen.messages.front();
    EXPECT_EQ(test::ReadFile("Kvlin.txt.doc"), golden); // replaced, not appended to
    EXPECT_EQ(fs::last_write_time("Kvlin.txt.doc"), statementTime);
    EXPECT_FALSE(fs::exists("Kvlst.txt"));
    std::vector<std::string> expectedPane = LinesOf(golden);
    expectedPane.insert(expectedPane.end(), kInstructionLines.begin(), kInstructionLines.end());
    EXPECT_EQ(pane(), expectedPane);
    EXPECT_EQ(b.w.resultsPane().revealedFrom(), LinesOf(golden).size()); // the instructions in view
    EXPECT_TRUE(available(CommandId::MakeWordReport));

    // The statement has been handed on: a second copy finds nothing to copy.
    EXPECT_TRUE(b.press(CommandId::MakeWordReport));
    EXPECT_EQ(b.screen.messages, (Messages{kNoListing, kStatementFirst}));
    EXPECT_FALSE(available(CommandId::MakeWordReport));
    EXPECT_EQ(test::ReadFile("Kvlin.txt.doc"), golden);
    EXPECT_EQ(pane(), expectedPane);
}

TEST_F(ReportCommandsTest, ANewComputationMakesTheStatementAgainAndLeavesTheWordCopyAvailable) {
    compute();
    b.press(CommandId::MakePrintableStatement);
    compute();
    EXPECT_TRUE(available(CommandId::MakePrintableStatement));
    EXPECT_TRUE(available(CommandId::MakeWordReport));
    const std::string listing = test::ReadFile("Kvlst.txt");

    // Copied before a new statement is made, the computation listing itself becomes the word copy.
    b.press(CommandId::MakeWordReport);
    EXPECT_EQ(test::ReadFile("Kvlin.txt.doc"), listing);
    EXPECT_FALSE(fs::exists("Kvlst.txt"));
    EXPECT_TRUE(b.screen.messages.empty());
}

TEST_F(ReportCommandsTest, MissingListingShowsBothMessagesAndChangesNothingElse) {
    compute();
    b.press(CommandId::MakePrintableStatement);
    compute();
    b.press(CommandId::OpenSignOff);
    fs::remove("Kvlst.txt");
    const auto paneBefore = pane();

    b.press(CommandId::MakePrintableStatement);
    EXPECT_EQ(b.screen.messages, (Messages{kNoListing, kComputeFirst}));
    EXPECT_TRUE(available(CommandId::MakePrintableStatement));
    EXPECT_TRUE(b.w.model.signOffShown());
    EXPECT_FALSE(fs::exists("Kvlin_v.txt"));
    EXPECT_EQ(pane(), paneBefore);

    b.screen.messages.clear();
    b.press(CommandId::MakeWordReport);
    EXPECT_EQ(b.screen.messages, (Messages{kNoListing, kStatementFirst}));
    EXPECT_FALSE(available(CommandId::MakeWordReport));
    EXPECT_FALSE(fs::exists("Kvlin.txt.doc"));
    EXPECT_EQ(pane(), paneBefore);
}

// A listing left by a computation that stopped before its adjustment section has no table to print.
TEST_F(ReportCommandsTest, ListingWithoutAdjustmentSectionIsRefusedAndNothingChanges) {
    compute();
    b.press(CommandId::OpenSignOff);
    const std::string firstSection = "  Определение угловой невязки\r\n-----\r\n";
    test::WriteFile("Kvlst.txt", firstSection);
    const auto paneBefore = pane();

    b.press(CommandId::MakePrintableStatement);
    EXPECT_EQ(
        b.screen.messages,
        Messages{"В файле Kvlst.txt нет раздела уравнивания приращений координат (вычисление не было "
                 "завершено).\r\nОтчет для печати не сформирован, файл Kvlst.txt не изменен.\r\nНеобходимо "
                 "выполнить \"ВЫЧИСЛИТЬ в файл Kvlin.txt\""});
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), firstSection);
    EXPECT_FALSE(fs::exists("Kvlin_v.txt"));
    EXPECT_TRUE(b.w.model.signOffShown());
    EXPECT_EQ(pane(), paneBefore);
    EXPECT_TRUE(available(CommandId::MakePrintableStatement));
    EXPECT_FALSE(available(CommandId::MakeWordReport));
}

// The statement cannot take the listing's place (the disk is full under the new version of the
// listing): the listing stays, the statement is kept in the scratch file, and the command stays where
// it was.
TEST_F(ReportCommandsTest, StatementThatCannotReplaceTheListingIsKeptInTheScratchFile) {
    compute();
    const std::string listing = test::ReadFile("Kvlst.txt");
    {
        const test::FullDiskUnder full("Kvlst.txt");
        b.press(CommandId::MakePrintableStatement);
    }
    EXPECT_EQ(
        b.screen.messages,
        Messages{"error: Не удалось записать отчет для печати в файл Kvlst.txt; файл Kvlst.txt не изменен, "
                 "отчет сохранен в файле Kvlin_v.txt.\r\nОшибка ввода-вывода: не удалось записать файл "
                 "Kvlst.txt\r\nна диске нет места"});
    EXPECT_EQ(test::NewVersionsIn(), std::vector<std::string>{});
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), listing);
    EXPECT_EQ(test::ReadFile("Kvlin_v.txt"), test::DataFile("sample_printable_statement.txt"));
    EXPECT_TRUE(available(CommandId::MakePrintableStatement));
    EXPECT_FALSE(available(CommandId::MakeWordReport));
}

TEST_F(ReportCommandsTest, WordCopyThatCannotBeMadeKeepsTheStatement) {
    compute();
    b.press(CommandId::MakePrintableStatement);
    const auto paneBefore = pane();
    fs::create_directory("Kvlin.txt.doc");

    b.press(CommandId::MakeWordReport);
    EXPECT_EQ(
        b.screen.messages,
        Messages{"error: Не удалось скопировать файл Kvlst.txt в файл Kvlin.txt.doc; файл Kvlst.txt "
                 "сохранен.\r\nОшибка ввода-вывода: не удалось заменить файл Kvlin.txt.doc\r\nэто каталог, "
                 "а не файл"});
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), test::DataFile("sample_printable_statement.txt"));
    EXPECT_TRUE(fs::is_directory("Kvlin.txt.doc"));
    EXPECT_EQ(pane(), paneBefore);
    EXPECT_TRUE(available(CommandId::MakeWordReport));
}

// A write-protected job folder: the copy cannot even be started (tried as an ordinary user, since no
// permission bit stops root), and the error names the folder.
TEST_F(ReportCommandsTest, WordCopyInAWriteProtectedFolderKeepsTheStatement) {
    compute();
    b.press(CommandId::MakePrintableStatement);
    b.screen.messages.clear();
    const std::string shown = test::WithDirectoryClosed(dir.path(), dir.path(), [&] {
        b.press(CommandId::MakeWordReport);
        return b.screen.messages.size() == 1 ? b.screen.messages[0]
                                             : "messages: " + std::to_string(b.screen.messages.size());
    });
    EXPECT_EQ(
        shown,
        "error: Не удалось скопировать файл Kvlst.txt в файл Kvlin.txt.doc; файл Kvlst.txt сохранен.\r\n"
        "Ошибка ввода-вывода: в каталоге " +
            dir.path().string() +
            " нельзя создавать файлы\r\n"
            "каталог защищен от записи; файл Kvlin.txt.doc не создан");
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), test::DataFile("sample_printable_statement.txt"));
    EXPECT_FALSE(fs::exists("Kvlin.txt.doc"));
}

// Text pasted into a sign-off field keeps to one line: its line breaks and tabs become blanks, so the
// heading block of the printable statement keeps its lines.
TEST_F(ReportCommandsTest, PastedLineBreaksNeverBreakALineOfTheStatement) {
    compute();
    b.layer.editField(FieldId::object, "Жилой дом\r\nс подземной\nавтопарковкой");
    b.layer.editField(FieldId::computedBy, "\tП.П. Петров\r");
    EXPECT_EQ(b.w.field(FieldId::object), "Жилой дом с подземной автопарковкой");
    b.press(CommandId::MakePrintableStatement);
    const std::vector<std::string> golden = LinesOf(test::DataFile("sample_printable_statement.txt"));
    const std::vector<std::string> lines = LinesOf(test::ReadFile("Kvlst.txt"));
    ASSERT_EQ(lines.size(), golden.size());
    EXPECT_EQ(lines[3], "        Объект: Жилой дом с подземной автопарковкой");
    EXPECT_TRUE(lines[lines.size() - 3].ends_with(" П.П. Петров ")) << lines[lines.size() - 3];
}

TEST_F(ReportCommandsTest, SignOffFormOpensAndClosesWithoutWarningsOnceAComputationHasStarted) {
    b.press(CommandId::RecordSignOff); // covered: stays covered
    EXPECT_FALSE(b.w.model.signOffShown());
    b.screen.messages.clear();
    EXPECT_FALSE(b.press(CommandId::OpenSignOff)); // only after a computation
    compute();
    b.press(CommandId::OpenSignOff);
    b.press(CommandId::OpenSignOff);
    EXPECT_TRUE(b.w.model.signOffShown());
    b.layer.editField(FieldId::computedBy, "П.П. Петров");
    b.press(CommandId::RecordSignOff);
    EXPECT_FALSE(b.w.model.signOffShown());
    EXPECT_TRUE(b.screen.messages.empty());
    EXPECT_EQ(b.w.model.text(FieldId::computedBy), "П.П. Петров");
}

TEST_F(ReportCommandsTest, SignOffBeforeAnyComputationWarnsAboutSampleValues) {
    b.w.model.setSignOffShown(true); // as a front end might leave it; the warnings do not keep it open
    b.layer.editField(FieldId::computedBy, " П.П. Петров ");
    b.press(CommandId::RecordSignOff);
    const std::string prefix = "Для авторизации необходимо заполнить обязательные поля: ";
    EXPECT_EQ(b.screen.messages,
              (Messages{prefix + "Подрядчик", prefix + "Прибор", prefix + "Вычислил", prefix + "Проверил"}));
    EXPECT_FALSE(b.w.model.signOffShown());
    EXPECT_EQ(b.w.model.text(FieldId::computedBy), " П.П. Петров "); // nothing altered
}

// The marker is set once the computation has normalised its inputs, even when it then stops.
TEST_F(ReportCommandsTest, AComputationThatStoppedStillEndsTheWarnings) {
    fs::remove("Kvdat.txt");
    b.press(CommandId::ComputeTraverse);
    b.screen.messages.clear();
    b.press(CommandId::RecordSignOff);
    EXPECT_TRUE(b.screen.messages.empty());
}

} // namespace
} // namespace kvlin
