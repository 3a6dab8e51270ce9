#pragma once
// One instance of the program at a time in a job directory. Two instances that both write the job's
// files (two windows, a window and kvlin-run) would each replace what the other just wrote, or compute
// from a catalogue the other is rewriting. The lock is one the system releases with the process, however
// it ends (kill -9 included), so a lock left by an instance that died never keeps the user out: the
// directory itself is locked (flock), and where its file system locks no directory (a network file
// system), a hidden file in it (core/files/job_files.h, kLockFile) is. A directory that can be locked
// neither way (read-only on such a file system) is worked in without a lock: it is never refused for that
// alone.
#include <filesystem>
#include <optional>

namespace kvlin {

// The other instance that holds a directory: its process id where the system tells it, else 0.
struct LockHolder {
    long pid = 0;
};

class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock(); // releases the lock
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Locks `directory` for this instance (releasing a directory held before); the holder, with nothing
    // locked, when another instance holds it.
    std::optional<LockHolder> take(const std::filesystem::path& directory);
    void release();
    bool held() const { return directoryFd_ >= 0 || fileFd_ >= 0; }

    // For the tests that show what the files go through when two instances do work in one directory at
    // once: take() then locks nothing and refuses nothing. Never called by the program.
    static void IgnoreForTesting(bool ignore);

private:
    int directoryFd_ = -1;
    int fileFd_ = -1;
};

} // namespace kvlin
