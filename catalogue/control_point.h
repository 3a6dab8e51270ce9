#pragma once
// A catalogue point and the positional reading rule that every reader of Obcat.txt follows: line 1 is
// the count line and is skipped; on each further line the first 8 bytes, trimmed, are the name, and
// three number tokens X, Y, H follow; the rest of the line is ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/fields.h"
#include "core/files/job_files.h"
#include "core/files/line_reader.h"

namespace kvlin {

struct ControlPoint {
    std::string name;
    double X = 0;
    double Y = 0;
    double H = 0;
};

// The name of a point line: its first 8 bytes without the codes 0 to 32 around them.
std::string_view PointLineName(std::string_view line);

// Reads X, Y and H after the name field of a point line. InputError (without location) when the line
// holds fewer than three numbers after its name field, or a token that is not a number.
void ReadPointNumbers(std::string_view line, double& x, double& y, double& h);

// Looks two names up in one reading of the catalogue (line 1 skipped, blank lines passed over): each
// gets the first point whose name equals it byte for byte, or nothing when there is none.
struct ControlPointPair {
    std::optional<ControlPoint> first, second;
};
ControlPointPair FindControlPoints(LineSource& catalogue, std::string_view first, std::string_view second);

} // namespace kvlin
