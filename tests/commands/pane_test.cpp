// A pane's lines: a file loaded by the line rule and saved with CR LF, and lines staged to be shown
// when a command is done with them.
#include "app/pane.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvlin {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(Pane, LoadsAFileAsItsLinesAndSavesWithCrLf) {
    TempDir dir;
    WriteFile("in.txt", "\xEF\xBB\xBF"
                        "a\r\nb\rc\n\nd");
    Pane pane;
    pane.appendLine("old");
    pane.loadFile("in.txt");
    ASSERT_EQ(pane.lineCount(), 5u);
    EXPECT_EQ(pane.line(0), "a");
    EXPECT_EQ(pane.line(3), "");
    EXPECT_EQ(pane.line(4), "d");
    EXPECT_EQ(pane.text(), "a\nb\nc\n\nd\n");
    pane.saveToFile("out.txt");
    EXPECT_EQ(ReadFile("out.txt"), "a\r\nb\r\nc\r\n\r\nd\r\n");
    pane.setText("x\ny\n");
    EXPECT_EQ(pane.lineCount(), 2u);
    WriteFile("empty.txt", "");
    pane.loadFile("empty.txt");
    EXPECT_EQ(pane.lineCount(), 0u);
}

TEST(Pane, StagedLinesStayHiddenUntilShownAndGoWithAnyOtherChange) {
    Pane pane;
    pane.appendLine("old");
    pane.stageLine("new 1");
    pane.stageLine("new 2");
    const auto revision = pane.revision();
    EXPECT_EQ(pane.lines(), std::vector<std::string>{"old"});
    EXPECT_EQ(pane.revision(), revision);
    pane.showStagedAfterContent();
    EXPECT_EQ(pane.lines(), (std::vector<std::string>{"old", "new 1", "new 2"}));
    EXPECT_GT(pane.revision(), revision);

    pane.stageLine("replacement");
    EXPECT_EQ(pane.lineCount(), 3u);
    pane.showStagedOnly();
    EXPECT_EQ(pane.lines(), std::vector<std::string>{"replacement"});
    EXPECT_EQ(pane.text(), "replacement\n");

    pane.stageLine("dropped");
    pane.appendLine("kept");
    EXPECT_EQ(pane.lines(), (std::vector<std::string>{"replacement", "kept"}));
    pane.stageLine("dropped");
    pane.dropStaged();
    pane.showStagedAfterContent();
    EXPECT_EQ(pane.lineCount(), 2u);
}

} // namespace
} // namespace kvlin
