#pragma once
// Runs of blanks before a right-aligned item, shared by the field writer and the fixed-point writer.
#include <cstddef>
#include <cstring>
#include <string>

namespace kvlin {

inline void AppendBlanks(std::string& out, int count) {
    if (count > 0)
        out.append(static_cast<std::size_t>(count), ' ');
}

// `count` blanks at `out`; the field's room lets them be written sixteen at a time past the count
// (what follows overwrites them).
inline char* WriteBlanks(char* out, int count, std::size_t room) {
    if (count <= 0)
        return out;
    if (static_cast<std::size_t>(count) + 16 > room) {
        std::memset(out, ' ', static_cast<std::size_t>(count));
        return out + count;
    }
    for (int i = 0; i < count; i += 16)
        std::memcpy(out + i, "                ", 16);
    return out + count;
}

} // namespace kvlin
