#include "core/traverse/coordinate_writer.h"

#include "catalogue/point_layouts.h"
#include "core/text/fields.h"

namespace kvlin {

void CoordinateWriter::countLine(long long pointCount) {
    line_.clear();
    AppendInteger(line_, pointCount, 10);
    sink_.writeLine(line_);
}

void CoordinateWriter::pointLine(std::string_view nameField, double x, double y) {
    line_.clear();
    AppendEntryPointLine(line_, nameField, x, y, 0.0); // heights are not computed
    sink_.writeLine(line_);
}

} // namespace kvlin
