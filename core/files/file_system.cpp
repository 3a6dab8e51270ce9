#include "core/files/file_system.h"

#include "core/text/errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvlin {

bool FileExists(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void RemoveFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError("не удалось удалить файл", path.filename().string(), errno);
}

void RemoveFileQuietly(const std::filesystem::path& path) noexcept { ::unlink(path.c_str()); }

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    constexpr int kMostLinks = 40; // as the system allows before it calls it a loop
    std::filesystem::path followed = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(followed.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return followed;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(followed, error);
        if (links == kMostLinks || error)
            throw FileError("не удалось открыть файл", path.filename().string(),
                            error ? error.value() : ELOOP);
        followed = target.is_absolute() ? target : (followed.parent_path() / target).lexically_normal();
    }
}

bool WriteProtected(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

std::string ShownFileName(const std::filesystem::path& path, const std::filesystem::path& followed) {
    std::string shown = path.filename().string();
    if (shown.empty() || shown == "." || shown == "..") // a directory's name: the path as given
        shown = path.string();
    if (followed != path)
        shown.append(" (ссылка на ").append(followed.string()).append(")");
    return shown;
}

std::string ShownDirectory(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    std::error_code error;
    std::string shown =
        std::filesystem::absolute(parent.empty() ? "." : parent, error).lexically_normal().string();
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    return shown;
}

void CopyFileBytes(int from, std::uint64_t offset, int to, std::uint64_t length,
                   const std::string& shownName) {
    loff_t in = static_cast<loff_t>(offset);
    std::uint64_t left = length;
    bool kernel = true;
    while (left > 0 && kernel) {
        const ssize_t n = ::copy_file_range(from, &in, to, nullptr, left, 0);
        if (n > 0) {
            left -= static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            throw FileError("не удалось записать файл", shownName, "исходный файл короче, чем ожидалось");
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            throw FileError("не удалось записать файл", shownName, errno);
        kernel = false; // a pair of files the kernel does not copy between: through a buffer
    }
    char buffer[1 << 16];
    while (left > 0) {
        const ssize_t n = ::pread(from, buffer, std::min<std::uint64_t>(left, sizeof buffer), in);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError("не удалось записать файл", shownName, errno);
        if (n == 0)
            throw FileError("не удалось записать файл", shownName, "исходный файл короче, чем ожидалось");
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(n)) {
            const ssize_t m = ::write(to, buffer + done, static_cast<std::size_t>(n) - done);
            if (m < 0 && errno == EINTR)
                continue;
            if (m < 0)
                throw FileError("не удалось записать файл", shownName, errno);
            done += static_cast<std::size_t>(m);
        }
        in += n;
        left -= static_cast<std::uint64_t>(n);
    }
}

void CheckDirectoryTakesFiles(const std::filesystem::path& path) {
    const std::filesystem::path followed = FollowLinks(path);
    const std::filesystem::path parent = followed.parent_path();
    if (::faccessat(AT_FDCWD, parent.empty() ? "." : parent.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS)
            throw FileError::DirectoryClosed(ShownDirectory(followed), ShownFileName(path, followed),
                                             FileExists(followed), error);
    }
}

void CheckNamesAFile(const std::filesystem::path& path, const std::filesystem::path& followed) {
    const std::string last = path.filename().string();
    struct stat st {};
    if (last.empty() || last == "." || last == "..")
        throw FileError("не удалось создать файл", ShownFileName(path, followed), EISDIR);
    if (::stat(followed.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError("не удалось заменить файл", ShownFileName(path, followed), EISDIR);
    const std::filesystem::path parent = followed.parent_path();
    const long longest = ::pathconf(parent.empty() ? "." : parent.c_str(), _PC_NAME_MAX);
    if (followed.filename().string().size() > static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX))
        throw FileError("не удалось создать файл", ShownFileName(path, followed), ENAMETOOLONG);
}

void CheckReplaceable(const std::filesystem::path& path) {
    const std::filesystem::path followed = FollowLinks(path);
    if (WriteProtected(followed))
        throw FileError::WriteProtected("не удалось заменить файл", ShownFileName(path, followed));
    CheckDirectoryTakesFiles(path);
}

namespace {

int OpenUnnamedIn(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string pattern = directory + "/.kvlin-scratch-XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(pattern.c_str());
    return fd;
}

} // namespace

int OpenUnnamedScratch(const std::filesystem::path& near) {
    std::filesystem::path directory = near.parent_path();
    if (directory.empty())
        directory = ".";
    int fd = OpenUnnamedIn(directory.string());
    if (fd >= 0)
        return fd;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    const std::string fallback = error ? std::string("/tmp") : temporary.string();
    fd = OpenUnnamedIn(fallback);
    if (fd < 0)
        throw FileError("не удалось создать временный файл в", fallback, errno);
    return fd;
}

} // namespace kvlin
