#include "core/traverse/coordinate_writer.h"

#include "core/text/fields.h"

namespace kvlin {

void CoordinateWriter::countLine(long long pointCount) {
    line_.clear();
    AppendInteger(line_, pointCount, 10);
    sink_.writeLine(line_);
}

void CoordinateWriter::pointLine(std::string_view nameField, double x, double y) {
    line_.clear();
    AppendRight(line_, nameField, 8);
    AppendFixedKeepingGap(line_, x, 14, 3);
    AppendFixedKeepingGap(line_, y, 14, 3);
    AppendFixedKeepingGap(line_, 0.0, 10, 3);
    sink_.writeLine(line_);
}

} // namespace kvlin
