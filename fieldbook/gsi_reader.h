#pragma once
// Leica GSI-8 and GSI-16. A line is a block of words; a GSI-16 line starts with '*'. A word is the
// word index (two digits), four characters of information (the sixth character of the word names the
// units), a sign and the data, 8 characters in GSI-8 and 16 in GSI-16 (15 and 23 characters in all),
// then a blank.
//
// A setup is a line with words 84 and 85 (the station's coordinates) and no word 21; its station is
// its word 11. An observation is a line with word 21 after it: the target (11), the horizontal circle
// reading (21), the zenith angle (22; over 180 degrees is face right), the slope (31) and the
// horizontal distance (32). Other lines (codes, coordinates) are passed over.
#include "fieldbook/field_reader.h"

namespace kvlin {

std::unique_ptr<FieldReader> MakeGsiReader(FieldLines& lines);

} // namespace kvlin
