#include "core/text/fields.h"

#include "core/text/blanks.h"

#include <charconv>
#include <cstring>

namespace kvlin {

void AppendRight(std::string& out, std::string_view item, int width) {
    AppendBlanks(out, width - static_cast<int>(item.size()));
    out.append(item);
}

char* WriteRight(char* out, std::string_view item, int width) {
    out = WriteBlanks(out, width - static_cast<int>(item.size()), FieldRoom(width));
    std::memcpy(out, item.data(), item.size());
    return out + item.size();
}

char* WriteInteger(char* out, long long value, int width) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return WriteRight(out, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), width);
}

void AppendInteger(std::string& out, long long value, int width) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRight(out, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), width);
}

} // namespace kvlin
