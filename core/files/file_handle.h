#pragma once
// An open file descriptor that closes itself. Shared by the readers of one file version, so that the
// version stays readable as long as anything shows it, whatever happens to its name.
#include <memory>

namespace kvlin {

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

using SharedFile = std::shared_ptr<const FileHandle>;

} // namespace kvlin
