#include "core/files/directory_lock.h"

#include "core/files/job_files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kvlin {

namespace {

std::atomic<bool> ignored{false};

// The process that holds a lock on the file (flock) of that device and inode, from the system's table
// of locks; 0 when it does not tell.
long FlockHolder(const struct stat& st) {
    std::FILE* table = std::fopen("/proc/locks", "re");
    if (!table)
        return 0;
    long pid = 0;
    char line[256];
    while (pid == 0 && std::fgets(line, sizeof line, table)) {
        char kind[16] = {}, access[16] = {};
        long holder = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %15s %ld %x:%x:%llu", kind, access, &holder, &major, &minor,
                        &inode) == 6 &&
            std::string_view(kind) == "FLOCK" && major == ::major(st.st_dev) && minor == ::minor(st.st_dev) &&
            inode == st.st_ino)
            pid = holder;
    }
    std::fclose(table);
    return pid > 0 ? pid : 0;
}

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

} // namespace

DirectoryLock::~DirectoryLock() { release(); }

void DirectoryLock::release() {
    if (directoryFd_ >= 0)
        ::close(directoryFd_);
    if (fileFd_ >= 0)
        ::close(fileFd_);
    directoryFd_ = fileFd_ = -1;
}

void DirectoryLock::IgnoreForTesting(bool ignore) { ignored = ignore; }

std::optional<LockHolder> DirectoryLock::take(const std::filesystem::path& directory) {
    release();
    if (ignored)
        return std::nullopt;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt; // not a directory to work in: the choice fails on its own terms
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        directoryFd_ = fd;
        return std::nullopt;
    }
    if (errno == EWOULDBLOCK) {
        struct stat st {};
        const long pid = ::fstat(fd, &st) == 0 ? FlockHolder(st) : 0;
        ::close(fd);
        return LockHolder{pid};
    }
    ::close(fd);
    // A file system that locks no directory: a lock on a file of its own in it, which tells its holder.
    const std::filesystem::path file = directory / kLockFile;
    const int lockFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd < 0)
        return std::nullopt; // a directory that takes no file: worked in without a lock
    struct flock lock = WholeFile(F_WRLCK);
    while ((result = ::fcntl(lockFd, F_SETLK, &lock)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        fileFd_ = lockFd;
        return std::nullopt;
    }
    if (errno != EACCES && errno != EAGAIN) { // no locks here either
        ::close(lockFd);
        return std::nullopt;
    }
    struct flock holder = WholeFile(F_WRLCK);
    const long pid = ::fcntl(lockFd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0
                         ? holder.l_pid
                         : 0;
    ::close(lockFd);
    return LockHolder{pid};
}

} // namespace kvlin
