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
    text_.clear();
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
    shownBytes_ = shownLines_ = 0;
    ++revision_;
}

void Pane::appendLine(std::string_view line) {
    dropStaged();
    stageLine(line);
    showAll();
}

void Pane::stageLine(std::string_view line) {
    starts_.push_back(text_.size());
    text_.append(line);
    text_.push_back('\n');
}

void Pane::showAll() {
    shownBytes_ = text_.size();
    shownLines_ = starts_.size();
    ++revision_;
}

void Pane::showStagedAfterContent() { showAll(); }

void Pane::showStagedOnly() {
    const std::size_t oldBytes = shownBytes_, oldLines = shownLines_;
    text_.erase(0, oldBytes);
    starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(oldLines));
    for (std::size_t& start : starts_)
        start -= oldBytes;
    showAll();
}

void Pane::dropStaged() {
    if (text_.size() == shownBytes_)
        return;
    text_.resize(shownBytes_);
    starts_.resize(shownLines_);
}

namespace {

// The whole file in one read, with room for one byte more.
std::string ReadWholeFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("не удалось открыть файл", name, errno);
    struct stat st {};
    ::fstat(fd, &st);
    const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::string bytes;
    bytes.reserve(expected + 1);
    bytes.resize(expected);
    std::size_t used = 0;
    char tail[1 << 12];
    for (;;) {
        const bool intoBytes = used < bytes.size();
        const ssize_t n = intoBytes ? ::read(fd, bytes.data() + used, bytes.size() - used)
                                    : ::read(fd, tail, sizeof tail); // the file may have grown
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw FileError("не удалось прочитать файл", name, error);
        }
        if (intoBytes)
            used += static_cast<std::size_t>(n);
        else
            bytes.append(tail, static_cast<std::size_t>(n)), used = bytes.size();
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

} // namespace

void Pane::loadFile(const std::filesystem::path& path) {
    std::string bytes = ReadWholeFile(path);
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
}

void Pane::setText(std::string_view text) {
    dropStaged();
    text_.assign(text);
    if (!text_.empty() && text_.back() != '\n')
        text_.push_back('\n');
    indexLines();
}

void Pane::indexLines() {
    starts_.clear();
    for (std::size_t begin = 0; begin < text_.size();) {
        starts_.push_back(begin);
        const std::size_t end = text_.find('\n', begin);
        begin = end + 1;
    }
    showAll();
}

void Pane::saveToFile(const std::filesystem::path& path) const {
    ReplacementFile file(path);
    for (std::size_t i = 0; i < lineCount(); ++i)
        file.writer().writeLine(line(i));
    file.commit();
}

std::string_view Pane::line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < shownLines_ ? starts_[index + 1] : shownBytes_;
    return std::string_view(text_).substr(begin, end - begin - 1);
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
    ++revision_;
}

} // namespace kvlin
