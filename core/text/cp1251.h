#pragma once
// Text in Windows code page 1251, as Russian instruments and the programs around them write it: read
// into UTF-8, the encoding of every file this program writes. Each byte is one character; the one
// byte the code page leaves unassigned (0x98) becomes U+FFFD.
#include <string>
#include <string_view>

namespace kvlin {

// Appends the CP1251 bytes as UTF-8 text.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);
inline std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1251AsUtf8(out, bytes);
    return out;
}

} // namespace kvlin
