#pragma once
// A catalogue point and the positional reading rule that every reader of Obcat.txt follows: line 1 is
// the count line and is skipped; on each further line the first 8 bytes, trimmed, are the name, and
// three number tokens X, Y, H follow; the rest of the line is ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/line_reader.h"

namespace kvlin {

inline constexpr std::size_t kNameWidth = 8;
inline constexpr const char* kCatalogueFile = "Obcat.txt";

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

// Streams the point lines of a catalogue by the positional rule. Blank lines are passed over.
class CatalogueReader {
public:
    explicit CatalogueReader(const std::filesystem::path& path);
    // The next point; its name view stays valid until the next call. An unreadable line is an
    // InputError naming the file, the line and the line's text.
    bool next(std::string_view& name, double& x, double& y, double& h);

private:
    LineReader reader_;
};

// The first point of the catalogue whose name equals `name` byte for byte; nothing when there is none.
std::optional<ControlPoint> FindControlPoint(LineSource& catalogue, std::string_view name);
std::optional<ControlPoint> FindControlPoint(const std::filesystem::path& catalogue, std::string_view name);

// Two lookups in one reading of the catalogue: each name gets its first matching point.
struct ControlPointPair {
    std::optional<ControlPoint> first, second;
};
ControlPointPair FindControlPoints(LineSource& catalogue, std::string_view first, std::string_view second);

} // namespace kvlin
