#pragma once
// The table of the typeset statement in the form surveyors know: a row for each point with its angle
// and coordinates, and between two points a row for the line that joins them, with its direction,
// distance and increments. A number the listing prints is written by the listing's own fixed-point
// writer from the same value with the same decimals, so that the two always agree (value_text.h).
//
// The rows, in order:
//   control point 1                 name, X, Y
//   the start direction             direction (control point 1 -> 2)
//   control point 2, T1 ... Tn      name, measured angle, correction, corrected angle, X, Y (adjusted)
//     and after each, its line      direction, distance, increments, their corrections, corrected ones
//   control point 3                 name, measured angle, correction, corrected angle, X, Y
//   the closing direction           direction (control point 3 -> 4)
//   control point 4                 name, X, Y
//   the sums                        of the angles, the distances (P), the increments and corrections
#include "documents/computation_record.h"

#include <array>
#include <string>
#include <string_view>

namespace kvlin {

enum class StatementColumn {
    Point,
    MeasuredAngle,
    AngleCorrection,
    CorrectedAngle,
    Direction,
    Distance,
    Dx,
    Dy,
    CorrectionX,
    CorrectionY,
    CorrectedDx,
    CorrectedDy,
    X,
    Y,
};
inline constexpr int kStatementColumnCount = 14;

struct ColumnHeading {
    std::string_view group; // a heading over several columns side by side, or empty
    std::string_view title;
    std::string_view widest; // a text as wide as the column's values usually are
};
const std::array<ColumnHeading, kStatementColumnCount>& StatementColumns();

enum class RowKind { ControlPoint, Direction, Station, Line, Sums };

struct StatementRow {
    RowKind kind = RowKind::Station;
    std::array<std::string, kStatementColumnCount> cells;
    std::string& operator[](StatementColumn c) { return cells[static_cast<int>(c)]; }
    const std::string& operator[](StatementColumn c) const { return cells[static_cast<int>(c)]; }
};

// The rows of a complete record: 2n + 8 of them, read in order from any row, a block of stations at a
// time. FileError when the record's stations cannot be read.
class StatementRows {
public:
    StatementRows(const ComputationRecord& record, long long first);
    // The next row; false after the last.
    bool next(StatementRow& row);

    static long long count(const ComputationRecord& record) { return 2 * record.traverse().pointCount + 8; }

private:
    void stationRow(const RecordedStation& s, StatementRow& row) const;
    void lineRow(const RecordedStation& s, StatementRow& row) const;

    const ComputationRecord& record_;
    StationSpool::Reader stations_;
    long long next_;
    RecordedStation current_; // the station whose line comes next
};

} // namespace kvlin
