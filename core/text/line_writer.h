#pragma once
// Writing of every text file the system makes: UTF-8 as given, no byte-order mark, CR LF after every
// line. Write errors surface as FileError at the latest on close(), so a command never reports a file
// as written when the disk refused it.
//
// Every writer honours what the user set on a file: a write-protected file is never written (the
// command stops with an error naming it, the file as it was), a symbolic link is written through to
// the file it points to and stays a link, and a replaced file keeps its permissions.
#include "core/text/content_hash.h"
#include "core/text/file_version.h"
#include "core/text/line_streams.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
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
    // Writes to a file already open for writing (and reading, when `readable`), which it then owns.
    LineWriter(int fd, std::string shownName, bool readable = false);
    ~LineWriter(); // writes out and closes without reporting; call close() to learn of errors
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void writeLine(std::string_view line) override {
        if (index_)
            index_->addLine(start_ + written_ + used_, line.size());
        if (line.size() + kLineEnd.size() <= kBufferSize - used_) { // the line fits: one copy, no call
            char* const at = buffer_.get() + used_;
            std::memcpy(at, line.data(), line.size());
            std::memcpy(at + line.size(), kLineEnd.data(), kLineEnd.size());
            used_ += line.size() + kLineEnd.size();
            return;
        }
        write(line);
        write(kLineEnd);
    }
    char* beginLineInPlace(std::size_t bytes, char*& limit) override;
    char* moreRoomInPlace(char* at, std::size_t bytes, char*& limit) override;
    void endLineInPlace(char* at) override;
    // Bytes as they are, with no line end added.
    void write(std::string_view bytes);
    // `length` bytes of another open file from `offset` on, copied by the kernel where it can (no line
    // is indexed or digested by it).
    void copyFrom(int fd, std::uint64_t offset, std::uint64_t length);
    // Where the next byte goes in the file.
    std::uint64_t position() const { return start_ + written_ + used_; }
    // Replaces bytes already written, from `at` (a position passed before) on, by as many others: for a
    // value known only at the end that the file states near its start (a digest of what the rest
    // describes). Not for a writer that keeps a line index or a digest of its bytes.
    void overwrite(std::uint64_t at, std::string_view bytes);
    void close();
    const std::string& name() const { return name_; }
    // Whether the file is open for reading too.
    bool readable() const { return readable_; }

    // Before the first line: keep the index of the lines written (LineIndex), so that close() can
    // leave the version written readable for a pane.
    void keepLineIndex();
    // Keep the file open after close(), for reading (version(), without an index unless one was kept).
    void keepOpen() { keepOpen_ = true; }
    // Before the first byte: the digest of every byte written (copied bytes are not digested).
    void digestContent() { digest_ = true; }
    ContentDigest digest() const { return hasher_.digest(); }
    // After close(), when the index was kept (or the file kept open) and the file could be opened for
    // reading too: the version written, open for reading.
    const std::optional<FileVersion>& version() const { return version_; }

    static constexpr std::size_t kBufferSize = 1 << 18;

private:
    void flush();

    int fd_ = -1;
    bool readable_ = false;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t start_ = 0;     // where the first byte written goes in the file
    std::uint64_t written_ = 0;   // bytes written out of the buffer
    std::uint64_t lineStart_ = 0; // of the line being written in place
    std::shared_ptr<LineIndex> index_;
    bool digest_ = false;
    bool keepOpen_ = false;
    ContentHasher hasher_;
    std::optional<FileVersion> version_;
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
    // After close(): the new version, when its writer kept the line index (LineWriter::keepLineIndex).
    const std::optional<FileVersion>& version() const { return writer_->version(); }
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
