// A finished job made read-only (its files write-protected) is computed again: a protected file that
// already holds what the computation writes is left alone, the listing too, which is written in place and
// compared as it is written. A protected listing that differs stops the computation with the error that
// names it, at its first differing byte, and keeps its bytes.
#include "app/commands.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>

namespace kvlin {
namespace {

unsigned Mode(const char* path) {
    struct stat st {};
    ::stat(path, &st);
    return st.st_mode & 07777;
}

constexpr const char* kJobFiles[] = {"Obcat.txt", "obcat.bak", "Kvdat.txt",
                                     "Kvdat.bak", "Kvlst.txt", "Kvlin.txt"};

bool Computed(const test::CommandHarness& b) { return b.w.model.available(CommandId::OpenSignOff); }

TEST(ReadOnlyJob, IsComputedAgainEveryFileAsItWas) {
    test::TempDir dir;
    test::CommandHarness b;
    b.enterSampleJob();
    b.press(CommandId::ComputeTraverse);
    std::map<std::string, std::string> before;
    for (const char* name : kJobFiles) {
        before[name] = test::ReadFile(name);
        ::chmod(name, 0444); // as root too: a file without a write bit is protected
    }
    b.press(CommandId::ExitProgram); // the first run ends: the next one finds the job read-only
    test::CommandHarness again;
    again.chooseCurrentDirectory();
    again.press(CommandId::ComputeTraverse);
    EXPECT_TRUE(again.screen.messages.empty()) << again.screen.messages.front();
    EXPECT_TRUE(Computed(again));
    EXPECT_EQ(again.w.resultsPane().lineCount(), 3 * 36u + 4); // the listing shown, as the file holds it
    for (const char* name : kJobFiles) {
        EXPECT_EQ(test::ReadFile(name), before[name]) << name;
        EXPECT_EQ(Mode(name), 0444u) << name;
    }
}

TEST(ReadOnlyJob, AProtectedListingThatDiffersStopsTheComputationAndKeepsItsBytes) {
    const std::string listing = test::DataFile("sample_Kvlst.txt");
    const std::size_t third = listing.find("уравнивание приращений");
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const std::vector<Case> cases{
        {"a byte of the first section", [&] { return std::string(listing).replace(10, 1, "#"); }},
        {"a byte of the third section", [&] { return std::string(listing).replace(third + 3, 1, "#"); }},
        {"the last byte", [&] { return listing.substr(0, listing.size() - 1) + "#"; }},
        {"a line more", [&] { return listing + "a line of the user's\r\n"; }},
        {"a byte less", [&] { return listing.substr(0, listing.size() - 1); }},
        {"an earlier listing", [] { return std::string("an earlier listing\r\n"); }},
        {"empty", [] { return std::string(); }},
    };
    ASSERT_NE(third, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::CommandHarness b;
        b.enterSampleJob();
        const std::string protectedBytes = c.bytes();
        test::WriteFile("Kvlst.txt", protectedBytes);
        ::chmod("Kvlst.txt", 0444);
        b.press(CommandId::ComputeTraverse);
        EXPECT_EQ(b.screen.messages,
                  std::vector<std::string>{"error: Ошибка ввода-вывода: не удалось перезаписать "
                                           "файл Kvlst.txt\r\nфайл защищен от записи; он не "
                                           "изменен"});
        EXPECT_FALSE(Computed(b));
        EXPECT_EQ(test::ReadFile("Kvlst.txt"), protectedBytes);
        EXPECT_EQ(Mode("Kvlst.txt"), 0444u);
    }
}

} // namespace
} // namespace kvlin
