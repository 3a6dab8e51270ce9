#pragma once
// Streaming line reader for every text file the system reads. CR LF, a bare LF or a bare CR ends a
// line; bytes pass through unconverted, except that a UTF-8 byte-order mark at the very start of the
// file (which some editors add) is skipped, so it never sticks to the first name.
#include "core/text/line_streams.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kvlin {

// Calls back for each line of an in-memory text, with the same line rule as LineReader.
// Returns whether the last line had a line end (true for an empty text).
template <class OnLine> bool SplitLines(std::string_view text, OnLine&& onLine);

class LineReader final : public LineSource {
public:
    // Opens the file; FileError if it cannot be opened.
    explicit LineReader(const std::filesystem::path& path);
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
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0, begin_ = 0, end_ = 0, scanned_ = 0;
    bool eof_ = false, atStart_ = true, lastLineEnded_ = true;
    long lineNumber_ = 0;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <class OnLine> bool SplitLines(std::string_view text, OnLine&& onLine) {
    if (text.substr(0, 3) == kByteOrderMark)
        text.remove_prefix(3);
    std::size_t begin = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        onLine(text.substr(begin, i - begin));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < size) {
        onLine(text.substr(begin));
        return false;
    }
    return true;
}

} // namespace kvlin
