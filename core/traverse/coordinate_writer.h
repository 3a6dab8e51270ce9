#pragma once
// The coordinate output file Kvlin.txt: a count line, then one line per traverse point with its
// adjusted X and Y and H = 0 (heights are not computed), in the catalogue's entry layout, since the
// point lines are appended to Obcat.txt as they are.
#include "core/text/line_streams.h"

#include <string>
#include <string_view>

namespace kvlin {

inline constexpr const char* kCoordinateFile = "Kvlin.txt";

class CoordinateWriter {
public:
    explicit CoordinateWriter(LineSink& sink) : sink_(sink) {}
    void countLine(long long pointCount);
    // The name is the point's 8-byte field from the statement.
    void pointLine(std::string_view nameField, double x, double y);

private:
    LineSink& sink_;
    std::string line_;
};

} // namespace kvlin
