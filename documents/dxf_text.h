#pragma once
// Text as a drawing exchange file of the ANSI_1251 code page holds it: the program's UTF-8 turned into
// CP1251, and every character CP1251 cannot hold written as \U+XXXX, which CAD programs read back as
// that character. A backslash, a caret (which starts a control character in the format's strings) and
// control characters are written the same way, so a name of any characters comes back as it was; bytes
// that are no UTF-8 text come back as U+FFFD, as in the SVG file.
#include <string>
#include <string_view>

namespace kvlin {

std::string DxfText(std::string_view utf8);

} // namespace kvlin
