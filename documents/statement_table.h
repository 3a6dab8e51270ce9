#pragma once
// The table of the typeset statement in the form surveyors know: a row for each point with its angle
// and coordinates, and between two points a row for the line that joins them, with its direction,
// distance and increments. Every number is written from its printed unit (statement_figures.h), so
// that each line and each sum closes in the digits shown.
//
// The rows, in order:
//   control point 1                 name, X, Y
//   the start direction             direction (control point 1 -> 2)
//   control point 2, T1 ... Tn      name, measured angle, correction, corrected angle, X, Y (adjusted)
//     and after each, its line      direction, distance, increments, their corrections, corrected ones
//   control point 3                 name, measured angle, correction, corrected angle, X, Y
//   the closing direction           direction (control point 3 -> 4)
//   control point 4                 name, X, Y
//   the sums (Σ)                    of the angles, the distances (P), the increments and corrections
//   the theoretical sums (Σ теор.)  of the angles and of the increments
#include "documents/computation_record.h"
#include "documents/value_text.h"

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

enum class RowKind { ControlPoint, Direction, Station, Line, Sums, TheoreticalSums };

struct StatementRow {
    RowKind kind = RowKind::Station;
    std::array<std::string, kStatementColumnCount> cells;
    std::string& operator[](StatementColumn c) { return cells[static_cast<int>(c)]; }
    const std::string& operator[](StatementColumn c) const { return cells[static_cast<int>(c)]; }
};

inline constexpr const char* kSumsLabel = "Σ";
inline constexpr const char* kTheoreticalSumsLabel = "Σ теор.";

// The rows of a complete record: 2n + 9 of them, read in order from any row, a block of stations at a
// time, numbers with `decimal` as their decimal separator. FileError when the record's stations cannot
// be read.
class StatementRows {
public:
    StatementRows(const ComputationRecord& record, std::string decimal, long long first);
    // The next row; false after the last.
    bool next(StatementRow& row);

    static long long count(const ComputationRecord& record) { return 2 * record.traverse().pointCount + 9; }

private:
    // Station k (0 for control point 2 ... n), read in order: k is never below the one asked before it
    // less one.
    const RecordedStation& station(long long k);
    void stationRow(long long k, StatementRow& row);
    void lineRow(long long k, StatementRow& row);
    void endRow(StatementRow& row);
    void sumsRow(StatementRow& row) const;
    void theoreticalRow(StatementRow& row) const;
    std::string metres(long long millimetres) const { return MetresText(millimetres, decimal_); }
    std::string angle(long long tenths) const { return AngleText(tenths, decimal_); }

    const ComputationRecord& record_;
    std::string decimal_;
    StationSpool::Reader stations_;
    long long next_;
    RecordedStation held_[2]; // the last two stations read, by index modulo 2
    long long read_ = -1;     // the index of the last one
};

// A row as one line of text, its cells as the page shows them separated by one tab (empty ones empty):
//   station NAME MEASURED CORRECTION CORRECTED X Y          a point (control points 1 and 4: name, X, Y)
//   line DIRECTION DISTANCE DX DY CX CY DXC DYC             between two points (the connections: the
//                                                            direction only): computed increments, their
//                                                            corrections, corrected increments
//   sum CELLS / theoretical CELLS                            the Σ and Σ теор. rows, every column after
//                                                            the point's in the table's order
std::string StatementRowLine(const StatementRow& row);

} // namespace kvlin
