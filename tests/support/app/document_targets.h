#pragma once
// The rules every document writer follows (core/files/document_file.h), as one table of targets that any
// writer is run against: each of the job's own files by its name, in another letter case, through "./",
// another folder, a folder link or a link; a protected file; a link to an ordinary file (written
// through); a pipe, a socket and a device node, and links to them; a full disk; a directory that takes
// no new file; names of a directory; a name as long as the system allows, and a longer one.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kvlin::test {

// Writes a document to the path (relative to the current directory), throwing UserError when it refuses.
using DocumentWrite = std::function<void(const std::filesystem::path&)>;

// Runs `write` against every target in the current directory, a fresh one that holds a computed job (its
// own files are checked to stay as they are). `extension` is the writer's (".pdf", ".svg", ".png", ".dxf",
// ".csv"); `readOnly` includes the directory that takes no new file, run in a child process. Returns what
// went wrong, one line a fault; empty when every target came out as it should.
std::vector<std::string> DocumentTargetFaults(const DocumentWrite& write, const std::string& extension,
                                              bool readOnly = true);

} // namespace kvlin::test
