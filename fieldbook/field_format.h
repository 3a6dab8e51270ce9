#pragma once
// The instrument files the import reads, told apart by their content (never by the file's extension):
// a first non-blank line "00NM" (after an optional STX) is Sokkia SDR; "*" and a GSI word, or a GSI word,
// is Leica GSI-16 or GSI-8; a record "XX," or a note "--" is Carlson RW5.
#include <optional>
#include <string_view>

namespace kvlin {

enum class FieldFormat { Gsi8, Gsi16, Sdr33, Sdr20, Rw5 };

// The name the report and the messages give the format.
std::string_view FormatName(FieldFormat format);

// The family a first non-blank line belongs to; SDR's two layouts and GSI's two widths are settled
// by the readers (the SDR header's version, each GSI line's star). Nothing when the line is of none.
enum class FieldFamily { Gsi, Sdr, Rw5 };
std::optional<FieldFamily> RecogniseFamily(std::string_view firstLine);

// Whether the text starts with a GSI word's head: two digits of the word index, four characters of
// information (digits or '.'), a sign.
bool StartsWithGsiWord(std::string_view text);

// STX and ETX, which frame an SDR transmission.
inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';

} // namespace kvlin
