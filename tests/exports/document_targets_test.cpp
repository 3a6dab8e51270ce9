// Where the documents go: every document writer (the statement, the sketch in each format, the
// coordinates) against the same table of targets (the job's own files however they are named, a
// protected file, a link, a pipe, a device, a full disk, a directory that takes no new file, names of a
// directory, long names); and documents only of the computation the directory holds: once another
// process has changed its listing or coordinate file, nothing is drawn of it.
#include "app/sign_off_form.h"
#include "core/files/directory_lock.h"
#include "core/text/errors.h"
#include "documents/document_files.h"
#include "paint/document_exports.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/app/document_targets.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace kvlin {
namespace {

namespace fs = std::filesystem;

// A job computed through the command layer, the record watching its files as the front ends' does.
struct ComputedJob {
    test::CommandHarness harness;
    ComputationRecord record;

    ComputedJob() {
        harness.w.traverseObservers.push_back(&record);
        record.watchFiles(&harness.w.computationFiles);
        harness.enterSampleJob();
        harness.press(CommandId::ComputeTraverse);
    }
    StatementDocument statement() const { return {record, SignOffDetailsInForm(harness.w), {}, {}, {}}; }
};

TEST(DocumentTargets, EveryWriterKeepsToTheRulesOfEveryTarget) {
    struct Writer {
        const char* what;
        const char* extension;
        std::function<void(const ComputedJob&, const fs::path&)> write;
    };
    const Writer writers[] = {
        {"statement PDF", ".pdf",
         [](const ComputedJob& job, const fs::path& p) { ExportStatement(job.statement(), p); }},
        {"sketch PDF", ".pdf",
         [](const ComputedJob& job, const fs::path& p) { ExportSketch(job.record, p); }},
        {"sketch SVG", ".svg",
         [](const ComputedJob& job, const fs::path& p) { ExportSketch(job.record, p); }},
        {"sketch PNG", ".png",
         [](const ComputedJob& job, const fs::path& p) { ExportSketch(job.record, p); }},
        {"sketch DXF", ".dxf",
         [](const ComputedJob& job, const fs::path& p) { ExportSketch(job.record, p); }},
        {"coordinates CSV", ".csv",
         [](const ComputedJob& job, const fs::path& p) { ExportCoordinatesCsv(job.record, p); }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        test::TempDir dir;
        ComputedJob job;
        ASSERT_TRUE(job.record.complete());
        const std::vector<std::string> faults = test::DocumentTargetFaults(
            [&](const fs::path& path) { writer.write(job, path); }, writer.extension);
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
}

// The statement is a PDF: a name of another kind is refused before anything is written.
TEST(DocumentTargets, TheStatementsNameEndsInPdf) {
    test::TempDir dir;
    ComputedJob job;
    for (const char* name : {"statement.txt", "statement", "statement.svg", "Ведомость.PDF"}) {
        try {
            ExportStatement(job.statement(), name);
            EXPECT_EQ(std::string(name), "Ведомость.PDF");
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Ведомость сохраняется в файл PDF (имя с расширением .pdf): " + std::string(name));
            EXPECT_FALSE(fs::exists(name));
        }
    }
    EXPECT_TRUE(fs::exists("Ведомость.PDF"));
}

// The drawing and the coordinates likewise: each under a name of its own kind, in any letter case.
TEST(DocumentTargets, TheDrawingsNameEndsInDxfTheCoordinatesInCsv) {
    test::TempDir dir;
    ComputedJob job;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> write;
        const char* refusal; // empty: written
    } cases[] = {
        {"plan.txt", [&](const fs::path& p) { ExportSketchDxf(job.record, p); },
         "Схема сохраняется в файл DXF (по расширению имени): plan.txt"},
        {"plan.pdf", [&](const fs::path& p) { ExportSketchDxf(job.record, p); },
         "Схема сохраняется в файл DXF (по расширению имени): plan.pdf"},
        {"dxf", [&](const fs::path& p) { ExportSketchDxf(job.record, p); },
         "Схема сохраняется в файл DXF (по расширению имени): dxf"},
        {"План.DXF", [&](const fs::path& p) { ExportSketchDxf(job.record, p); }, ""},
        {"points.txt", [&](const fs::path& p) { ExportCoordinatesCsv(job.record, p); },
         "Координаты сохраняются в файл CSV (по расширению имени): points.txt"},
        {"points.csv.bak", [&](const fs::path& p) { ExportCoordinatesCsv(job.record, p); },
         "Координаты сохраняются в файл CSV (по расширению имени): points.csv.bak"},
        {"Точки.CSV", [&](const fs::path& p) { ExportCoordinatesCsv(job.record, p); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome = "written";
        try {
            c.write(c.name);
        } catch (const UserError& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, *c.refusal ? c.refusal : "written");
        EXPECT_EQ(fs::exists(c.name), !*c.refusal);
    }
}

// Runs `work` in a child process, the lock left out (a second instance of the program, as one that does
// not keep to it would), and waits for it.
void InAnotherProcess(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        DirectoryLock::IgnoreForTesting(true);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string RefusalOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const UserError& error) {
        return std::string(error.what()) + "\r\n" + error.detail();
    }
    return "written";
}

TEST(DocumentsOfTheComputationOnDisk, AreRefusedOnceAnotherProcessHasChangedItsFiles) {
    struct Case {
        const char* what;
        const char* file; // the file the other process changes
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"computed again from another statement", "Kvlst.txt",
         [] {
             std::string statement = test::ReadFile("Kvdat.txt");
             statement.replace(statement.find("125.122"), 7, "125.132");
             test::WriteFile("Kvdat.txt", statement);
             test::CommandHarness other;
             other.chooseCurrentDirectory();
             other.press(CommandId::ComputeTraverse);
         }},
        {"the coordinates replaced", "Kvlin.txt", [] { test::WriteFile("Kvlin.txt", "     0\r\n"); }},
        {"the listing removed", "Kvlst.txt", [] { fs::remove("Kvlst.txt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        ComputedJob job;
        ExportSketch(job.record, "before.pdf");
        InAnotherProcess(c.change);
        const std::string expected =
            "Файл " + std::string(c.file) +
            " изменен вне программы после вычисления (другим экземпляром программы или другой программой): "
            "схема и ведомость этого вычисления недоступны\r\nНеобходимо снова выполнить \"ВЫЧИСЛИТЬ в файл "
            "Kvlin.txt\"";
        EXPECT_EQ(RefusalOf([&] { ExportSketch(job.record, "sketch.svg"); }), expected);
        EXPECT_EQ(RefusalOf([&] { ExportStatement(job.statement(), "statement.pdf"); }), expected);
        EXPECT_FALSE(fs::exists("sketch.svg"));
        EXPECT_FALSE(fs::exists("statement.pdf"));
        // Computed again here, the documents are of the files on disk again.
        job.harness.press(CommandId::ComputeTraverse);
        EXPECT_EQ(RefusalOf([&] { ExportSketch(job.record, "sketch.svg"); }), "written");
    }
}

// The program's own later commands change the listing (the printable statement takes its place, the
// word-processor copy takes it away): the documents are still those of the files on disk.
TEST(DocumentsOfTheComputationOnDisk, OutliveWhatTheProgramItselfDoesToTheListing) {
    test::TempDir dir;
    ComputedJob job;
    job.harness.press(CommandId::MakePrintableStatement);
    EXPECT_EQ(RefusalOf([&] { ExportStatement(job.statement(), "statement.pdf"); }), "written");
    job.harness.press(CommandId::MakeWordReport);
    EXPECT_FALSE(fs::exists("Kvlst.txt"));
    EXPECT_EQ(RefusalOf([&] { ExportSketch(job.record, "sketch.pdf"); }), "written");
    for (const std::string& message : job.harness.screen.messages)
        EXPECT_FALSE(message.starts_with("error: ")) << message;
}

} // namespace
} // namespace kvlin
