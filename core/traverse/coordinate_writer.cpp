#include "core/traverse/coordinate_writer.h"

#include "core/text/fields.h"
#include "core/traverse/entry_point_line.h"

namespace kvlin {

void CoordinateWriter::startConnection(const StartConnection& s) {
    if (s.pass != 3)
        return;
    line_.clear();
    AppendInteger(line_, pointCount_, 10);
    sink_.writeLine(line_);
}

void CoordinateWriter::station(const StationRow& row) {
    if (row.pass != 3 || row.index == 0)
        return;
    WriteEntryPointLine(builder_, row.name, row.x, row.y, 0.0); // heights are not computed
}

} // namespace kvlin
