#pragma once
// Streaming line reader for every text file the system reads. CR LF, a bare LF or a bare CR ends a
// line; bytes pass through unconverted, except that a UTF-8 byte-order mark at the very start of the
// file (which some editors add) is skipped, so it never sticks to the first name.
#include "core/files/file_handle.h"
#include "core/text/line_breaks.h"
#include "core/text/line_streams.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kvlin {

class LineReader final : public LineSource {
public:
    // Opens the file; FileError if it cannot be opened.
    explicit LineReader(const std::filesystem::path& path);
    // Reads a file already open (a scratch file the program wrote, read back through the descriptor it
    // was written with), from its start; `name` for messages.
    LineReader(SharedFile file, std::string name);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the file. The view stays valid until
    // the next call.
    bool next(std::string_view& line) override;
    // 1-based number of the line last returned.
    long lineNumber() const override { return lineNumber_; }
    // Once next() has returned false: whether the last line had a line end (true for an empty file).
    bool lastLineEnded() const { return lastLineEnded_; }
    // The file name for messages.
    const std::string& name() const override { return name_; }

private:
    bool fill();

    int fd_ = -1;
    SharedFile shared_; // when the file is read through another's descriptor
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0, begin_ = 0, end_ = 0, scanned_ = 0;
    std::uint64_t read_ = 0, size_ = 0; // bytes read so far, of the file's size when opened
    bool eof_ = false, atStart_ = true, lastLineEnded_ = true;
    long lineNumber_ = 0;
};

} // namespace kvlin
