#pragma once
// Texts cut to what a field or a file takes.
#include <cstddef>
#include <string>
#include <string_view>

namespace kvlin {

// The text without the characters of codes 0 to 32 at both ends.
std::string_view TrimControl(std::string_view text);
// The text of a single-line field: every line break (CR LF, CR, LF, and the Unicode line and paragraph
// separators) and every tab becomes one blank, so text pasted into a field never breaks a line of a file.
std::string SingleLine(std::string_view text);
// The first n bytes of the text (all of it when shorter).
inline std::string_view FirstBytes(std::string_view text, std::size_t n) { return text.substr(0, n); }

} // namespace kvlin
