#include "core/text/trim.h"

#include "core/text/control_scan.h"

namespace kvlin {

std::string_view TrimControl(std::string_view text) {
    const char* end = text.data() + text.size();
    const char* const begin = SkipControlAndBlanks(text.data(), end);
    while (end > begin && IsControlOrBlank(end[-1]))
        --end;
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::string SingleLine(std::string_view text) {
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8", kParagraphSeparator = "\xE2\x80\xA9";
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line.push_back(' ');
            ++i;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            line.push_back(' ');
        } else if (text.substr(i, 3) == kLineSeparator || text.substr(i, 3) == kParagraphSeparator) {
            line.push_back(' ');
            i += 2;
        } else {
            line.push_back(c);
        }
    }
    return line;
}

} // namespace kvlin
