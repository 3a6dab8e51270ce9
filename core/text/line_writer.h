#pragma once
// Writing of every text file the system makes: UTF-8 as given, no byte-order mark, CR LF after every
// line. Write errors surface as FileError at the latest on close(), so a command never reports a file
// as written when the disk refused it.
//
// Every writer honours what the user set on a file: a write-protected file is never written (the
// command stops with an error naming it, the file as it was), a symbolic link is written through to
// the file it points to and stays a link, and a replaced file keeps its permissions.
#include "core/text/line_streams.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kvlin {

inline constexpr std::string_view kLineEnd = "\r\n";

class LineWriter final : public LineSink {
public:
    enum class Mode {
        Create,  // a new file, or an existing one emptied in place
        Append,  // at the end of an existing file; a missing file is an error, never made anew
        Scratch, // a file of the program's own, made anew: whatever has its name is removed first, a
                 // link included, so the scratch lines never reach another file
    };
    // `shownName` is the file name for messages, when it is not the path's own.
    LineWriter(const std::filesystem::path& path, Mode mode, std::string shownName = {});
    // Writes to a file already open for writing, which it then owns.
    LineWriter(int fd, std::string shownName);
    ~LineWriter(); // writes out and closes without reporting; call close() to learn of errors
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void writeLine(std::string_view line) override {
        write(line);
        write(kLineEnd);
    }
    // Bytes as they are, with no line end added.
    void write(std::string_view bytes);
    void close();
    const std::string& name() const { return name_; }

private:
    void flush();

    int fd_ = -1;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// A new version of a file, written beside it and put in its place only by commit(), so that a
// failure half way leaves the old file exactly as it was. Without a commit the new version is
// removed when this object goes. For a symbolic link, the file it points to gets the new version
// (made beside that file) and the link stays; the new version keeps the old one's permissions (and
// owner, where the system lets the process give one). FileError from the constructor, before
// anything is written, for a write-protected file or a directory that takes no new file.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    LineWriter& writer() { return *writer_; }
    void commit();

private:
    std::filesystem::path target_, temporary_; // target_: the file itself, links followed
    std::string shownName_;
    std::unique_ptr<LineWriter> writer_;
    bool committed_ = false;
};

} // namespace kvlin
