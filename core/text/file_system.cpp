#include "core/text/file_system.h"

#include "core/text/errors.h"
#include "core/text/line_writer.h"

#include <cerrno>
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

void CopyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string fromName = from.filename().string();
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw FileError("не удалось открыть файл", fromName, errno);
    struct stat st {};
    ::fstat(in, &st);
    try {
        ReplacementFile copy(to);
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError("не удалось прочитать файл", fromName, errno);
            }
            copy.writer().write(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        copy.commit();
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
}

} // namespace kvlin
