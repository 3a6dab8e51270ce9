#include "core/text/line_writer.h"

#include "core/text/errors.h"
#include "core/text/file_system.h"
#include "core/text/work_ticker.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvlin {

namespace {

// Errors by which a directory refuses a new file (or the removal of one).
bool DirectoryRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

struct Opened {
    int fd;
    bool readable;
};

// Opened for reading too where the file lets it, so that a pane can show the version written.
int OpenWriting(const std::filesystem::path& path, int flags, bool& readable) {
    int fd = ::open(path.c_str(), flags | O_RDWR, 0666);
    readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), flags | O_WRONLY, 0666);
    return fd;
}

Opened OpenForWriting(const std::filesystem::path& path, LineWriter::Mode mode, const std::string& shown) {
    using Mode = LineWriter::Mode;
    if (mode == Mode::Scratch && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        if (DirectoryRefuses(error))
            throw FileError::DirectoryClosed(ShownDirectory(path), shown, true, error);
        throw FileError("не удалось удалить файл", shown, error);
    }
    const bool exists = FileExists(path);
    if (exists && WriteProtected(path))
        throw FileError::WriteProtected(mode == Mode::Append ? "не удалось открыть для дописывания файл"
                                                             : "не удалось перезаписать файл",
                                        shown);
    int flags = O_CLOEXEC;
    if (mode == Mode::Append)
        flags |= O_APPEND;
    else
        flags |= O_CREAT | O_TRUNC | (mode == Mode::Scratch ? O_EXCL : 0);
    bool readable = false;
    const int fd = OpenWriting(path, flags, readable);
    if (fd >= 0)
        return Opened{fd, readable};
    const int error = errno;
    if (mode == Mode::Append)
        throw FileError("не удалось открыть для дописывания файл", shown, error);
    if (!exists && DirectoryRefuses(error))
        throw FileError::DirectoryClosed(ShownDirectory(path), shown, false, error);
    throw FileError(exists ? "не удалось перезаписать файл" : "не удалось создать файл", shown, error);
}

} // namespace

LineWriter::LineWriter(const std::filesystem::path& path, Mode mode, std::string shownName) {
    name_ = shownName.empty() ? path.filename().string() : std::move(shownName);
    const Opened opened = OpenForWriting(path, mode, name_);
    fd_ = opened.fd;
    readable_ = opened.readable;
    buffer_.reset(new char[kBufferSize]);
    if (mode == Mode::Append) { // lines are indexed where they land, after what the file holds
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        start_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
}

LineWriter::LineWriter(int fd, std::string shownName, bool readable)
    : fd_(fd), readable_(readable), name_(std::move(shownName)), buffer_(new char[kBufferSize]) {}

void LineWriter::keepLineIndex() { index_ = std::make_shared<LineIndex>(); }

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
    if (digest_)
        hasher_.add(buffer_.get(), used_);
    if (index_) { // tabs are rare: one search of the buffer finds them for the pane's measure of widths
        const char* p = buffer_.get();
        const char* const end = p + used_;
        while (const void* tab = std::memchr(p, '\t', static_cast<std::size_t>(end - p))) {
            p = static_cast<const char*>(tab);
            index_->markTab(start_ + written_ + static_cast<std::uint64_t>(p - buffer_.get()));
            ++p;
        }
    }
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
    written_ += used_;
    used_ = 0;
    TickWork(written_, 0);
}

char* LineWriter::beginLineInPlace(std::size_t bytes, char*& limit) {
    if (used_ + bytes + kLineEnd.size() > kBufferSize)
        flush();
    limit = buffer_.get() + kBufferSize - kLineEnd.size(); // the line end always fits after it
    lineStart_ = start_ + written_ + used_;
    if (index_)
        index_->addLine(lineStart_, 0); // its length is known at its end
    return buffer_.get() + used_;
}

char* LineWriter::moreRoomInPlace(char* at, std::size_t bytes, char*& limit) {
    limit = buffer_.get() + kBufferSize - kLineEnd.size();
    if (at + bytes <= limit)
        return at;
    used_ = static_cast<std::size_t>(at - buffer_.get()); // the line so far goes out; it goes on at the start
    flush();
    return buffer_.get();
}

void LineWriter::endLineInPlace(char* at) {
    used_ = static_cast<std::size_t>(at - buffer_.get());
    if (index_)
        index_->extendLastLine(static_cast<std::size_t>(start_ + written_ + used_ - lineStart_));
    std::memcpy(buffer_.get() + used_, kLineEnd.data(), kLineEnd.size()); // room was kept for it
    used_ += kLineEnd.size();
}

void LineWriter::overwrite(std::uint64_t at, std::string_view bytes) {
    const std::uint64_t out = start_ + written_; // the bytes before it have left the buffer
    while (!bytes.empty() && at < out) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), out - at));
        const ssize_t done = ::pwrite(fd_, bytes.data(), n, static_cast<off_t>(at));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            throw FileError("не удалось записать файл", name_, done < 0 ? errno : EIO);
        at += static_cast<std::uint64_t>(done);
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    if (!bytes.empty())
        std::memcpy(buffer_.get() + (at - out), bytes.data(), bytes.size());
}

void LineWriter::copyFrom(int fd, std::uint64_t offset, std::uint64_t length) {
    flush();
    CopyFileBytes(fd, offset, fd_, length, name_);
    written_ += length;
}

void LineWriter::close() {
    if (fd_ < 0)
        return;
    flush();
    if ((index_ || keepOpen_) && readable_ && !version_) {
        if (index_)
            index_->setEnd(start_ + written_);
        const int shared = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (shared >= 0) {
            FileVersion version;
            version.file = std::make_shared<FileHandle>(shared);
            version.lines = index_;
            IdentityOf(shared, version.identity);
            version_ = std::move(version);
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw FileError("не удалось записать файл", name_, errno);
}

namespace {

// Whether two files hold the same bytes.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error)
        return false;
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC), fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
    bool same = fa >= 0 && fb >= 0;
    std::unique_ptr<char[]> bufferA(new char[LineWriter::kBufferSize]),
        bufferB(new char[LineWriter::kBufferSize]);
    while (same) {
        const ssize_t n = ::read(fa, bufferA.get(), LineWriter::kBufferSize);
        if (n <= 0) {
            same = n == 0 && ::read(fb, bufferB.get(), 1) == 0;
            break;
        }
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(n)) {
            const ssize_t m = ::read(fb, bufferB.get() + got, static_cast<std::size_t>(n) - got);
            if (m <= 0)
                break;
            got += static_cast<std::size_t>(m);
        }
        same = got == static_cast<std::size_t>(n) && std::memcmp(bufferA.get(), bufferB.get(), got) == 0;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
}

} // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : target_(FollowLinks(target)), temporary_(target_.string() + ".kvlin-new"),
      shownName_(ShownFileName(target, target_)), protected_(WriteProtected(target_)) {
    CheckDirectoryTakesFiles(target);
    // Errors name the user's file, not the new version beside it.
    const bool exists = FileExists(target_);
    bool readable = false;
    const int fd = OpenWriting(temporary_, O_CREAT | O_TRUNC | O_CLOEXEC, readable);
    if (fd < 0) {
        const int error = errno;
        if (DirectoryRefuses(error))
            throw FileError::DirectoryClosed(ShownDirectory(target_), shownName_, exists, error);
        throw FileError(exists ? "не удалось заменить файл" : "не удалось создать файл", shownName_, error);
    }
    writer_ = std::make_unique<LineWriter>(fd, shownName_, readable);
}

ReplacementFile::~ReplacementFile() {
    if (!committed_) {
        writer_.reset();
        RemoveFileQuietly(temporary_);
    }
}

void ReplacementFile::close() {
    if (closed_)
        return;
    writer_->close();
    closed_ = true;
    if (protected_ && !SameBytes(temporary_, target_))
        throw FileError::WriteProtected("не удалось заменить файл", shownName_);
}

void ReplacementFile::commit() {
    close();
    if (protected_) { // the same bytes: nothing to change
        RemoveFile(temporary_);
        committed_ = true;
        return;
    }
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) { // the new version keeps what the user set on the old one
        if (::chown(temporary_.c_str(), old.st_uid, old.st_gid) != 0) {
            // only the superuser may give a file away; anyone else's new version is theirs already
        }
        ::chmod(temporary_.c_str(), old.st_mode & 07777);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw FileError("не удалось заменить файл", shownName_, errno);
    committed_ = replaced_ = true;
}

} // namespace kvlin
