#pragma once
// Running the tools that read the documents back (poppler's, Python's): a path quoted for the shell, and
// what a command writes on its standard output.
#include <filesystem>
#include <string>

namespace kvlin::test {

std::string ShellQuoted(const std::filesystem::path& path);
// Throws when the command cannot be run or fails; `hint` says what may be missing.
std::string CommandOutput(const std::string& command, const std::string& hint = {});

} // namespace kvlin::test
