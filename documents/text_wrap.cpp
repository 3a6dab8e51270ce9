#include "documents/text_wrap.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace kvlin {

namespace {

// The words of a text, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
    return at + std::max<std::size_t>(1, Utf8SequenceLength(text, at));
}

} // namespace

std::vector<std::string> WrapText(std::string_view text, double width, const TextStyle& style,
                                  const TextMeasure& measure) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](std::string_view candidate) { return measure.width(candidate, style) <= width; };
    for (std::string_view word : Words(text)) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // The word alone: broken between characters where it is wider than a line.
        std::size_t at = 0;
        while (at < word.size()) {
            std::size_t end = NextCharacter(word, at);
            while (end < word.size() && fits(word.substr(at, NextCharacter(word, end) - at)))
                end = NextCharacter(word, end);
            if (end < word.size()) {
                lines.emplace_back(word.substr(at, end - at));
            } else {
                line = std::string(word.substr(at));
            }
            at = end;
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

std::string ElidedText(std::string_view text, double width, const TextStyle& style,
                       const TextMeasure& measure) {
    if (measure.width(text, style) <= width)
        return std::string(text);
    // The longest start of the text, to a whole character, that fits with the ellipsis.
    std::size_t fits = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = NextCharacter(text, at);
        if (measure.width(std::string(text.substr(0, end)) + "…", style) > width)
            break;
        fits = at = end;
    }
    return std::string(text.substr(0, fits)) + "…";
}

TextStyle FittedStyle(std::string_view text, double width, TextStyle style, const TextMeasure& measure) {
    const double natural = measure.width(text, style);
    if (natural > width && natural > 0)
        style.size *= 0.98 * width / natural; // a little under: a font's widths need not scale exactly
    return style;
}

double WidestWord(std::string_view text, const TextStyle& style, const TextMeasure& measure) {
    double widest = 0;
    for (std::string_view word : Words(text))
        widest = std::max(widest, measure.width(word, style));
    return widest;
}

} // namespace kvlin
