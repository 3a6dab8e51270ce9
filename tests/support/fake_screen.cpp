#include "tests/support/fake_screen.h"

#include "app/working_directory.h"

#include <filesystem>

namespace kvlin::test {

void Bench::chooseCurrentDirectory() {
    SetWorkingDirectory(w, (std::filesystem::current_path() / "Obcat.txt").string());
    screen.messages.clear();
}

} // namespace kvlin::test
