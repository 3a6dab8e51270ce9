#pragma once
// A working directory that takes no new file, for tests of what the commands do there. As root no
// permission bit stops the process, so the work then runs in a child process that has dropped the
// superuser's privileges for an ordinary user's; the files stay writable for that user, the directory
// does not. An ordinary user runs it in process, with the directory made read-only.
#include <filesystem>
#include <functional>
#include <string>

namespace kvlin::test {

// Runs `work` with `closed` taking no new file; everything else under `root` (other directories, every
// file, `closed`'s files included) stays writable. Returns what `work` returned. A failure of the test
// inside the child, or a child that could not drop its privileges, fails the calling test.
std::string WithDirectoryClosed(const std::filesystem::path& root, const std::filesystem::path& closed,
                                const std::function<std::string()>& work);

} // namespace kvlin::test
