#pragma once
// Reverses the order of the blank-separated words of a line, so that a point line's numbers can be
// read as tokens before its name, whatever the name's length.
//
// Characters with codes 0 to 32 separate words and are dropped. A word that begins with a double
// quote runs to the matching closing quote, may hold blanks and is taken without its quotes; two
// quotes in a row inside it stand for one. The words are joined in reverse order by one blank; a word
// holding a character 0 to 32 or a double quote is written quoted, its quotes doubled. A line of one
// empty quoted word gives two double quotes.
#include <string>
#include <string_view>

namespace kvlin {

std::string ReverseTokens(std::string_view line);
// The same into `out` (cleared first), to reuse its storage line after line.
void ReverseTokensInto(std::string_view line, std::string& out);

} // namespace kvlin
