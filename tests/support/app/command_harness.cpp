#include "tests/support/app/command_harness.h"

#include "app/working_directory.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kvlin::test {

CommandHarness::CommandHarness() {
    screen.onUnanswered = [](std::string_view kind, std::string_view text) {
        ADD_FAILURE() << "unexpected " << kind << ": " << text;
    };
}

void CommandHarness::chooseCurrentDirectory() {
    SetWorkingDirectory(w, (std::filesystem::current_path() / "Obcat.txt").string());
    screen.messages.clear();
    screen.transcript.clear();
}

void CommandHarness::enterSampleJob() {
    WriteFile("Obcat.txt", DataFile("sample_Obcat_normalised.txt"));
    WriteFile("Kvdat.txt", DataFile("sample_Kvdat_normalised.txt"));
    chooseCurrentDirectory();
}

} // namespace kvlin::test
