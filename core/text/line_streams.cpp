#include "core/text/line_streams.h"

#include "core/text/line_breaks.h"

#include <algorithm>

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

char* LineBuilder::begin(std::size_t bytes) {
    if (char* at = sink_.beginLineInPlace(bytes, limit_)) {
        inPlace_ = true;
        return at;
    }
    inPlace_ = false;
    if (own_.size() < bytes)
        own_.resize(bytes);
    limit_ = own_.data() + own_.size();
    return own_.data();
}

char* LineBuilder::grow(char* at, std::size_t bytes) {
    if (inPlace_)
        return sink_.moreRoomInPlace(at, bytes, limit_);
    const std::size_t used = static_cast<std::size_t>(at - own_.data());
    own_.resize(std::max(used + bytes, 2 * own_.size()));
    limit_ = own_.data() + own_.size();
    return own_.data() + used;
}

void LineBuilder::end(char* at) {
    if (inPlace_)
        sink_.endLineInPlace(at);
    else
        sink_.writeLine(std::string_view(own_.data(), static_cast<std::size_t>(at - own_.data())));
}

} // namespace kvlin
