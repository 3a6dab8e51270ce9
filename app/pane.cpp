#include "app/pane.h"

#include "core/text/errors.h"
#include "core/text/line_reader.h"
#include "core/text/line_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvlin {

void Pane::clear() {
    text_.release();
    starts_.release();
    shownBytes_ = shownLines_ = fileLines_ = 0;
    edited_ = false;
    reveal_.reset();
    ++revision_;
}

void Pane::appendLine(std::string_view line) {
    dropStaged();
    stageLine(line);
    showAll();
}

void Pane::stageLine(std::string_view line) {
    starts_.push_back(text_.size());
    text_.append(line.data(), line.size());
    text_.push_back('\n');
}

void Pane::showAll() {
    shownBytes_ = text_.size();
    shownLines_ = starts_.size();
    reveal_.reset();
    ++revision_;
}

void Pane::showStagedAfterContent() {
    // Staged lines continue the file's lines unless lines only the pane shows stand between them.
    const bool continuesFile = fileLines_ == shownLines_;
    showAll();
    if (continuesFile)
        fileLines_ = shownLines_;
}

void Pane::showStagedOnly() {
    const std::size_t oldBytes = shownBytes_, oldLines = shownLines_;
    text_.eraseFront(oldBytes);
    starts_.eraseFront(oldLines);
    for (std::size_t i = 0; i < starts_.size(); ++i)
        starts_[i] -= oldBytes;
    text_.shrinkToFit(); // the old content's room is not kept
    starts_.shrinkToFit();
    showAll();
    fileLines_ = shownLines_;
    edited_ = false;
}

void Pane::dropStaged() {
    text_.resize(shownBytes_);
    starts_.resize(shownLines_);
}

namespace {

// The whole file in one read, with room for one byte more.
GrowingArray<char> ReadWholeFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("не удалось открыть файл", name, errno);
    struct stat st {};
    ::fstat(fd, &st);
    GrowingArray<char> bytes;
    bytes.reserve((st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0) + 1);
    for (;;) {
        bytes.reserve(bytes.size() + 1); // a file that grew while being read gets more room
        const std::size_t used = bytes.size();
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.capacity() - used);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw FileError("не удалось прочитать файл", name, error);
        }
        bytes.resize(used + static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

void Pane::loadFile(const std::filesystem::path& path) {
    GrowingArray<char> bytes = ReadWholeFile(path);
    clear();
    // Rewrite the line ends in place, every line followed by '\n', noting where each line starts; the
    // text never grows, except by the line end of a last line that had none, kept in reserve.
    const std::size_t size = bytes.size();
    bytes.push_back('\n');
    std::size_t out = 0;
    SplitLines(std::string_view(bytes.data(), size), [&](std::string_view line) {
        starts_.push_back(out);
        if (line.data() != bytes.data() + out)
            std::memmove(bytes.data() + out, line.data(), line.size());
        out += line.size();
        bytes[out++] = '\n';
    });
    bytes.resize(out);
    text_ = std::move(bytes);
    showAll();
    fileLines_ = shownLines_;
    edited_ = false;
}

void Pane::setText(std::string_view text) {
    // Typing that gives back the lines shown, all of them the file's, changes nothing.
    const std::string_view shown = this->text();
    const bool same = shownLines_ == fileLines_ &&
                      (text == shown || (text.size() + 1 == shown.size() && shown.starts_with(text)));
    edited_ = edited_ || !same;
    GrowingArray<char> bytes; // the text may be the pane's own
    bytes.append(text.data(), text.size());
    text_ = std::move(bytes);
    starts_.release();
    if (text_.size() > 0 && text_[text_.size() - 1] != '\n')
        text_.push_back('\n');
    for (std::size_t begin = 0; begin < text_.size();) {
        starts_.push_back(begin);
        const void* end = std::memchr(text_.data() + begin, '\n', text_.size() - begin);
        begin = static_cast<std::size_t>(static_cast<const char*>(end) - text_.data()) + 1;
    }
    showAll();
    fileLines_ = shownLines_;
}

void Pane::saveToFile(const std::filesystem::path& path) const {
    ReplacementFile file(path);
    for (std::size_t i = 0; i < fileLines_; ++i)
        file.writer().writeLine(line(i));
    file.commit();
}

std::string_view Pane::line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < shownLines_ ? starts_[index + 1] : shownBytes_;
    return std::string_view(text_.data() + begin, end - begin - 1);
}

std::vector<std::string> Pane::lines() const {
    std::vector<std::string> result;
    result.reserve(lineCount());
    for (std::size_t i = 0; i < lineCount(); ++i)
        result.emplace_back(line(i));
    return result;
}

void Pane::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    reveal_.reset();
    ++revision_;
}

void Pane::revealFrom(std::size_t first) {
    reveal_ = first;
    ++revision_;
}

} // namespace kvlin
