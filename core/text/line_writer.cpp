#include "core/text/line_writer.h"

#include "core/text/errors.h"
#include "core/text/file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvlin {

namespace {
constexpr std::size_t kBufferSize = 1 << 18;
}

LineWriter::LineWriter(const std::filesystem::path& path, Mode mode, std::string shownName)
    : name_(shownName.empty() ? path.filename().string() : std::move(shownName)) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0)
        throw FileError(mode == Mode::Append ? "не удалось открыть для дописывания файл"
                                             : "не удалось создать файл",
                        name_, errno);
    buffer_.reset(new char[kBufferSize]);
}

LineWriter::~LineWriter() {
    if (fd_ < 0)
        return;
    try { // what was written so far stays written, even when a command ends on an error
        flush();
    } catch (const FileError&) {
    }
    ::close(fd_);
}

void LineWriter::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == kBufferSize)
            flush();
        const std::size_t n = std::min(bytes.size(), kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void LineWriter::flush() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("не удалось записать файл", name_, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    used_ = 0;
}

void LineWriter::close() {
    if (fd_ < 0)
        return;
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw FileError("не удалось записать файл", name_, errno);
}

ReplacementFile::ReplacementFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_.string() + ".kvlin-new") {
    // Errors name the user's file, not the temporary one beside it.
    writer_ = std::make_unique<LineWriter>(temporary_, LineWriter::Mode::Create, target_.filename().string());
}

ReplacementFile::~ReplacementFile() {
    if (!committed_) {
        writer_.reset();
        RemoveFileQuietly(temporary_);
    }
}

void ReplacementFile::commit() {
    writer_->close();
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) // keep the user's permissions on the file
        ::chmod(temporary_.c_str(), old.st_mode & 07777);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw FileError("не удалось заменить файл", target_.filename().string(), errno);
    committed_ = true;
}

} // namespace kvlin
