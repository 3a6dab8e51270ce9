#include "documents/statement_table.h"

#include "core/text/fields.h"
#include "documents/value_text.h"

namespace kvlin {

const std::array<ColumnHeading, kStatementColumnCount>& StatementColumns() {
    static const std::array<ColumnHeading, kStatementColumnCount> columns{{
        {"", "Точка", "WWWWWWWW"},
        {"Углы, ° ′ ″", "измеренные", "360 59 59"},
        {"Углы, ° ′ ″", "поправки, ″", "-99.99"},
        {"Углы, ° ′ ″", "исправленные", "360 59 59.9"},
        {"", "Дирекционные углы, ° ′ ″", "360 59 59.9"},
        {"", "Горизонтальные проложения, м", "99999.999"},
        {"Приращения вычисленные, м", "ΔX", "-99999.999"},
        {"Приращения вычисленные, м", "ΔY", "-99999.999"},
        {"Поправки в приращения, м", "δX", "-9.9999"},
        {"Поправки в приращения, м", "δY", "-9.9999"},
        {"Приращения исправленные, м", "ΔX", "-99999.999"},
        {"Приращения исправленные, м", "ΔY", "-99999.999"},
        {"Координаты, м", "X", "-9999999.999"},
        {"Координаты, м", "Y", "-9999999.999"},
    }};
    return columns;
}

namespace {

using C = StatementColumn;

std::string Name(std::string_view name) { return std::string(TrimControl(name)); }

void Clear(StatementRow& row, RowKind kind) {
    row.kind = kind;
    for (std::string& cell : row.cells)
        cell.clear();
}

void ControlPointRow(const ControlPoint& p, StatementRow& row) {
    Clear(row, RowKind::ControlPoint);
    row[C::Point] = p.name;
    row[C::X] = FixedText(p.X, 3);
    row[C::Y] = FixedText(p.Y, 3);
}

void DirectionRow(double direction, StatementRow& row) {
    Clear(row, RowKind::Direction);
    row[C::Direction] = ListingAngleText(direction);
}

} // namespace

StatementRows::StatementRows(const ComputationRecord& record, long long first)
    : record_(record), stations_(record.stations(first < 2 ? 0 : (first - 2) / 2)), next_(first) {
    // A line's row comes after its station's: start one row early to have the station at hand.
    if (next_ >= 3 && (next_ - 2) % 2 == 1 && next_ < 2 * record.traverse().pointCount + 4)
        stations_.next(current_);
}

void StatementRows::stationRow(const RecordedStation& s, StatementRow& row) const {
    const RecordedTraverse& t = record_.traverse();
    Clear(row, RowKind::Station);
    row[C::Point] = Name(s.name());
    row[C::MeasuredAngle] = MeasuredAngleText(s.measured);
    row[C::AngleCorrection] = FixedText(t.angularCorrection * 3600, 2);
    row[C::CorrectedAngle] = RoundedAngleText(DecimalDegrees(s.measured) + t.angularCorrection);
    row[C::X] = FixedText(s.x, 3);
    row[C::Y] = FixedText(s.y, 3);
}

void StatementRows::lineRow(const RecordedStation& s, StatementRow& row) const {
    const RecordedTraverse& t = record_.traverse();
    Clear(row, RowKind::Line);
    row[C::Direction] = ListingAngleText(s.direction);
    row[C::Distance] = FixedText(s.distance, 3);
    row[C::Dx] = FixedText(s.dx, 3);
    row[C::Dy] = FixedText(s.dy, 3);
    row[C::CorrectionX] = FixedText(t.incrementCorrectionX, 4);
    row[C::CorrectionY] = FixedText(t.incrementCorrectionY, 4);
    row[C::CorrectedDx] = FixedText(s.dx + t.incrementCorrectionX, 3);
    row[C::CorrectedDy] = FixedText(s.dy + t.incrementCorrectionY, 3);
}

bool StatementRows::next(StatementRow& row) {
    const RecordedTraverse& t = record_.traverse();
    const long long n = t.pointCount;
    const long long r = next_;
    if (r >= count(record_))
        return false;
    ++next_;
    if (r == 0) {
        ControlPointRow(t.first, row);
    } else if (r == 1) {
        DirectionRow(t.start.direction, row);
    } else if (r < 2 * n + 4) {
        if ((r - 2) % 2 == 0) {
            stations_.next(current_);
            stationRow(current_, row);
        } else {
            lineRow(current_, row);
        }
    } else if (r == 2 * n + 4) {
        Clear(row, RowKind::Station);
        row[C::Point] = t.third.name;
        row[C::MeasuredAngle] = MeasuredAngleText(t.endMeasured);
        row[C::AngleCorrection] = FixedText(t.angularCorrection * 3600, 2);
        row[C::CorrectedAngle] = RoundedAngleText(DecimalDegrees(t.endMeasured) + t.angularCorrection);
        row[C::X] = FixedText(t.third.X, 3);
        row[C::Y] = FixedText(t.third.Y, 3);
    } else if (r == 2 * n + 5) {
        DirectionRow(t.knownClosing.direction, row);
    } else if (r == 2 * n + 6) {
        ControlPointRow(t.fourth, row);
    } else {
        // The sums the listing's last section states (the increments' from the second pass) and what the
        // corrections add up to: -fx, -fy, so that the corrected increments sum to the theoretical ones.
        const PassResult& last = t.passes[2];
        const double angles = static_cast<double>(n + 2);
        Clear(row, RowKind::Sums);
        row[C::Point] = "Σ";
        row[C::MeasuredAngle] = RoundedAngleText(last.sumMeasuredAngles);
        row[C::AngleCorrection] = FixedText(t.angularCorrection * 3600 * angles, 2);
        row[C::CorrectedAngle] = RoundedAngleText(last.sumMeasuredAngles + t.angularCorrection * angles);
        row[C::Distance] = FixedText(last.perimeter, 3);
        row[C::Dx] = FixedText(last.sumDxComputed, 3);
        row[C::Dy] = FixedText(last.sumDyComputed, 3);
        row[C::CorrectionX] = FixedText(-last.fx, 3);
        row[C::CorrectionY] = FixedText(-last.fy, 3);
        row[C::CorrectedDx] = FixedText(last.sumDxTheoretical, 3);
        row[C::CorrectedDy] = FixedText(last.sumDyTheoretical, 3);
    }
    return true;
}

} // namespace kvlin
