#include "core/text/line_streams.h"

#include "core/text/line_reader.h"

namespace kvlin {

MemoryLines::MemoryLines(std::string_view text, std::string name) : rest_(text), name_(std::move(name)) {
    if (rest_.substr(0, 3) == kByteOrderMark)
        rest_.remove_prefix(3);
}

bool MemoryLines::next(std::string_view& line) {
    if (rest_.empty())
        return false;
    std::size_t i =
        static_cast<std::size_t>(FindLineBreak(rest_.data(), rest_.data() + rest_.size()) - rest_.data());
    line = rest_.substr(0, i);
    if (i < rest_.size())
        i += (rest_[i] == '\r' && i + 1 < rest_.size() && rest_[i + 1] == '\n') ? 2 : 1;
    rest_.remove_prefix(i);
    ++lineNumber_;
    return true;
}

} // namespace kvlin
