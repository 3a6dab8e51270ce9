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
// owner, where the system lets the process give one).
//
// A write-protected file is never replaced: close() finds whether the new version differs from it
// and then stops with a FileError naming the file; a new version of the same bytes leaves the file
// alone (nothing to change), so a protected file that is already as the command would write it (a
// normalised catalogue) is no obstacle. A directory that takes no new file is a FileError from the
// constructor, before anything is written.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    LineWriter& writer() { return *writer_; }
    // Writes the new version out; after it, commit() can fail only in putting it in place. Commands
    // that replace two files close both before they commit either.
    void close();
    void commit();
    // After commit(): whether the file was replaced (false when a protected file kept its bytes).
    bool replaced() const { return replaced_; }

private:
    std::filesystem::path target_, temporary_; // target_: the file itself, links followed
    std::string shownName_;
    std::unique_ptr<LineWriter> writer_;
    bool protected_ = false, closed_ = false, committed_ = false, replaced_ = false;
};

} // namespace kvlin
