// Where the documents go: every document writer against the same table of targets (the job's own files
// however they are named, a protected file, a link, a pipe, a device, a full disk, a directory that takes
// no new file, names of a directory, long names).
#include "app/paint/document_exports.h"
#include "app/sign_off_form.h"
#include "core/text/errors.h"
#include "tests/support/command_harness.h"
#include "tests/support/document_targets.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvlin {
namespace {

namespace fs = std::filesystem;

// A job computed through the command layer, with the record every front end keeps.
struct ComputedJob {
    test::CommandHarness harness;
    ComputationRecord record;

    ComputedJob() {
        harness.w.traverseObservers.push_back(&record);
        harness.enterSampleJob();
        harness.press(CommandId::ComputeTraverse);
    }
    StatementDocument statement() const { return {record, SignOffDetailsInForm(harness.w), {}, {}}; }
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

} // namespace
} // namespace kvlin
