#include "fieldbook/field_format.h"

namespace kvlin {

std::string_view FormatName(FieldFormat format) {
    switch (format) {
    case FieldFormat::Gsi8:
        return "Leica GSI-8";
    case FieldFormat::Gsi16:
        return "Leica GSI-16";
    case FieldFormat::Sdr33:
        return "Sokkia SDR33";
    case FieldFormat::Sdr20:
        return "Sokkia SDR20";
    case FieldFormat::Rw5:
        return "Carlson RW5 (SurvCE)";
    }
    return {};
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

bool StartsWithGsiWord(std::string_view text) {
    if (text.size() < 7 || !IsDigit(text[0]) || !IsDigit(text[1]))
        return false;
    for (std::size_t i = 2; i < 6; ++i)
        if (!IsDigit(text[i]) && text[i] != '.')
            return false;
    return text[6] == '+' || text[6] == '-';
}

std::optional<FieldFamily> RecogniseFamily(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32) // blanks, and SDR's STX
        line.remove_prefix(1);
    if (line.starts_with("00NM"))
        return FieldFamily::Sdr;
    if (StartsWithGsiWord(line.starts_with('*') ? line.substr(1) : line))
        return FieldFamily::Gsi;
    if (line.starts_with("--") ||
        (line.size() >= 3 && IsUpper(line[0]) && IsUpper(line[1]) && line[2] == ','))
        return FieldFamily::Rw5;
    return std::nullopt;
}

} // namespace kvlin
