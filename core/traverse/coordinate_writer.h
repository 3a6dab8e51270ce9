#pragma once
// The coordinate output file Kvlin.txt: a count line, then one line per traverse point with its
// adjusted X and Y and H = 0 (heights are not computed).
#include "core/text/line_streams.h"

#include <string>
#include <string_view>

namespace kvlin {

inline constexpr const char* kCoordinateFile = "Kvlin.txt";

class CoordinateWriter {
public:
    explicit CoordinateWriter(LineSink& sink) : sink_(sink) {}
    void countLine(long long pointCount);
    // The name is the point's 8-byte field from the statement. A coordinate that fills its field keeps a
    // blank before it, so the line can always be appended to the catalogue and read back.
    void pointLine(std::string_view nameField, double x, double y);

private:
    LineSink& sink_;
    std::string line_;
};

} // namespace kvlin
