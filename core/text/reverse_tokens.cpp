#include "core/text/reverse_tokens.h"

#include <vector>

namespace kvlin {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

void AppendWord(std::string& out, std::string_view word) {
    bool needsQuotes = false;
    for (char c : word)
        if (IsSeparator(c) || c == '"')
            needsQuotes = true;
    if (!needsQuotes) {
        out.append(word);
        return;
    }
    out.push_back('"');
    for (char c : word) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// A line without double quotes: every word is a plain run of characters above 32, written as it is.
void ReversePlainWords(std::string_view line, std::string& out) {
    const char* const begin = line.data();
    const char* end = begin + line.size();
    for (;;) {
        while (end > begin && IsSeparator(end[-1]))
            --end;
        if (end == begin)
            return;
        const char* start = end;
        while (start > begin && !IsSeparator(start[-1]))
            --start;
        if (!out.empty())
            out.push_back(' ');
        out.append(start, static_cast<std::size_t>(end - start));
        end = start;
    }
}

} // namespace

void ReverseTokensInto(std::string_view line, std::string& out) {
    out.clear();
    if (line.find('"') == std::string_view::npos) {
        ReversePlainWords(line, out);
        return;
    }
    // Words that need no unquoting are views into the line; unquoted ones live in `unquoted`.
    thread_local std::vector<std::string_view> words;
    thread_local std::string unquoted;
    words.clear();
    unquoted.clear();
    unquoted.reserve(line.size()); // never reallocated below, so views into it stay valid
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (IsSeparator(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t begin = unquoted.size();
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        unquoted.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                unquoted.push_back(line[i++]);
            }
            words.push_back(std::string_view(unquoted).substr(begin));
        } else {
            const std::size_t begin = i;
            while (i < n && !IsSeparator(line[i]))
                ++i;
            words.push_back(line.substr(begin, i - begin));
        }
    }
    for (std::size_t k = words.size(); k-- > 0;) {
        if (k + 1 != words.size())
            out.push_back(' ');
        AppendWord(out, words[k]);
    }
    if (out.empty() && words.size() == 1)
        out = "\"\"";
}

std::string ReverseTokens(std::string_view line) {
    std::string out;
    ReverseTokensInto(line, out);
    return out;
}

} // namespace kvlin
