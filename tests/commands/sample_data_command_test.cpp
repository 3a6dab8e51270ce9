// "TEST": the questions, the files it writes byte for byte, and its effect on the statement lock.
#include "app/commands.h"
#include "catalogue/catalogue_rewrite.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/catalogue_test_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using Lines = std::vector<std::string>;
using test::ReadFile;
using test::WriteFile;

const std::string kSampleStatement = "pp2222\r\n"
                                     "pp1111    56 25 48.1\r\n"
                                     "                    125.122\r\n"
                                     "T1       232 31 48\r\n"
                                     "                     68.781\r\n"
                                     "T2       201 3 36\r\n"
                                     "71.414\r\n"
                                     "T3       195 12 0\r\n"
                                     "          107.317\r\n"
                                     "T4       155 54 0\r\n"
                                     "                     58.251\r\n"
                                     "T5     146 15 0\r\n"
                                     "   47.008\r\n"
                                     "T6       155 49 11.9\r\n"
                                     "                     95.304\r\n"
                                     "T7                    100 7 12\r\n"
                                     "      81.070\r\n"
                                     "pp5555       219 53 24\r\n"
                                     "pp4444\r\n";

const std::string kCreate = "TEST: Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ?";
const std::string kOverwriteCatalogue = "TEST: В каталоге уже есть файл Obcat.txt Перезаписать?";
const std::string kOverwriteStatement = "TEST: В каталоге уже есть файл Kvdat.txt Перезаписать?";
const std::string kDone = "В каталоге созданы тестовые файлы Obcat.txt и Kvdat.txt";

TEST(CreateSampleData, InAnEmptyDirectoryWritesBothFilesAfterOneQuestion) {
    test::TempDir dir;
    test::CommandHarness b;
    b.screen.dialogs = {dir.path().string()};
    b.screen.answers = {true};
    b.w.enable(CommandId::UnlockStatement);
    const Lines catalogueHelp = b.w.cataloguePane().lines();
    b.press(CommandId::CreateSampleData);
    EXPECT_EQ(b.screen.questions, Lines{kCreate});
    ASSERT_EQ(b.screen.messages.size(), 2u); // the session message, then the closing one
    EXPECT_EQ(b.screen.messages[1], kDone);
    EXPECT_EQ(ReadFile("Obcat.txt"), test::kSampleCatalogue);
    EXPECT_EQ(ReadFile("Kvdat.txt"), kSampleStatement);
    EXPECT_FALSE(b.w.model.available(CommandId::UnlockStatement));
    EXPECT_EQ(b.w.cataloguePane().lines(), catalogueHelp); // the panes are not changed
}

TEST(CreateSampleData, AnswerPaths) {
    struct Case {
        const char* what;
        bool catalogueThere, statementThere;
        std::deque<QueuedAnswer> answers;
        Lines questions;
        bool catalogueWritten, statementWritten, done;
        bool unlockStays; // only when the command stops at the statement question
    };
    const Case cases[] = {
        {"No to the first question", true, true, {false}, {kCreate}, false, false, false, false},
        {"Yes, keep the catalogue, replace the statement",
         true,
         true,
         {true, false, true},
         {kCreate, kOverwriteCatalogue, kOverwriteStatement},
         false,
         true,
         true,
         false},
        {"Yes, replace the catalogue, keep the statement",
         true,
         true,
         {true, true, false},
         {kCreate, kOverwriteCatalogue, kOverwriteStatement},
         true,
         false,
         false,
         true},
        {"Yes to everything",
         true,
         true,
         {true, true, true},
         {kCreate, kOverwriteCatalogue, kOverwriteStatement},
         true,
         true,
         true,
         false},
        {"Yes, keep both",
         true,
         true,
         {true, false, false},
         {kCreate, kOverwriteCatalogue, kOverwriteStatement},
         false,
         false,
         false,
         true},
        {"only a catalogue there, kept",
         true,
         false,
         {true, false},
         {kCreate, kOverwriteCatalogue},
         false,
         true,
         true,
         false},
        {"only a statement there, kept",
         false,
         true,
         {true, false},
         {kCreate, kOverwriteStatement},
         true,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.catalogueThere)
            WriteFile("Obcat.txt", "old catalogue");
        if (c.statementThere)
            WriteFile("Kvdat.txt", "old statement");
        test::CommandHarness b;
        b.chooseCurrentDirectory();
        b.w.enable(CommandId::UnlockStatement);
        b.screen.answers = c.answers;
        b.press(CommandId::CreateSampleData);
        EXPECT_EQ(b.screen.questions, c.questions) << c.what;
        EXPECT_TRUE(b.screen.answers.empty()) << c.what;
        EXPECT_EQ(b.screen.messages, c.done ? Lines{kDone} : Lines{}) << c.what;
        const std::string catalogue = ReadFile("Obcat.txt"), statement = ReadFile("Kvdat.txt");
        EXPECT_EQ(catalogue, c.catalogueWritten ? test::kSampleCatalogue
                             : c.catalogueThere ? "old catalogue"
                                                : "")
            << c.what;
        EXPECT_EQ(statement, c.statementWritten ? kSampleStatement
                             : c.statementThere ? "old statement"
                                                : "")
            << c.what;
        EXPECT_EQ(b.w.model.available(CommandId::UnlockStatement), c.unlockStays) << c.what;
    }
}

TEST(CreateSampleData, TheSampleCatalogueNormalisesToTheFixedColumns) {
    test::TempDir dir;
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.screen.answers = {true};
    b.press(CommandId::CreateSampleData);
    EXPECT_EQ(NormaliseCatalogueFile(CatalogueFiles()), 7);
    EXPECT_EQ(ReadFile("Obcat.txt"), test::kNormalisedSample);
}

} // namespace
} // namespace kvlin
