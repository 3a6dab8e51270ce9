#pragma once
// What the bytes of a line are as text. Files pass through unconverted, so a line may hold bytes of
// another encoding (a CP1251 name typed in another editor) or control characters; whoever shows a line
// to the user must know which lines cannot be shown as they are.
#include <cstddef>
#include <string_view>

namespace kvlin {

// The length of the valid UTF-8 sequence that starts at text[at] (1 to 4), or 0 when the byte there
// starts none (a stray continuation byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Whether the sequence of that length at text[at] is a control character (codes 0 to 31 and 127, and
// U+0080 to U+009F); a tab counts as one.
bool IsControlCharacter(std::string_view text, std::size_t at, std::size_t length);

// The first `count` characters of a text (all of it when shorter); a byte that starts no valid
// sequence counts as one character.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// Whether the text is valid UTF-8 throughout (plain ASCII is).
bool IsUtf8Text(std::string_view text);
// Whether every byte is below 0x80.
bool IsAscii(std::string_view text);
// The number of characters of a valid UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// Whether a line can be shown as it is: valid UTF-8 with no control characters other than tabs.
bool ShowsAsIs(std::string_view line);

} // namespace kvlin
