#pragma once
// The few file-system operations the commands need beyond reading and writing lines.
#include <filesystem>

namespace kvlin {

// Whether a file (not a directory) of that name exists.
bool FileExists(const std::filesystem::path& path);
// Removes a file; FileError if it is there and cannot be removed.
void RemoveFile(const std::filesystem::path& path);
// Removes a file if it can; for clean-up after a failure, where a second error would hide the first.
void RemoveFileQuietly(const std::filesystem::path& path) noexcept;
// Copies `from` over `to` (replacing it whole, never leaving it half written) and gives the copy the
// modification time of `from`. FileError on failure, with `to` as it was.
void CopyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace kvlin
