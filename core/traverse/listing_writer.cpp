#include "core/traverse/listing_writer.h"

#include "core/text/fields.h"
#include "core/traverse/traverse_computation.h"

#include <cmath>

namespace kvlin {

namespace {

constexpr std::string_view kSeparator = "--------------------------------------------------------------------"
                                        "---------------------------------------";

} // namespace

void ListingWriter::startConnection(const StartConnection& s) {
    sectionHeading(s.pass);
    knownPointLine(s.first);
    directionLine(s.start.split, s.start.distance);
    knownPointLine(s.second);
    separator();
}

void ListingWriter::station(const StationRow& row) {
    const double* h = row.controlPoint ? &row.controlPoint->H : nullptr;
    stationLine(row.pass, row.name, row.measured, row.angularCorrection * 3600, row.cx, row.cy, row.x, row.y,
                h);
    stepLine(row.directionDms, row.distance, row.dx, row.dy);
}

void ListingWriter::endStation(const EndStation& end) {
    endStationLine(end.pass, end.name, end.measured, end.angularCorrection * 3600, end.x, end.y);
}

void ListingWriter::endConnection(const EndConnection& end) {
    directionLine(end.computedClosing.split);
    separator();
    knownPointLine(end.third);
    directionLine(end.knownClosing.split, end.knownClosing.distance);
    knownPointLine(end.fourth);
    separator();
}

void ListingWriter::passEnds(const PassEnd& end) {
    const PassResult& r = end.result;
    misclosureLine(SplitAngle(r.angularMisclosure), r.perimeter, r.sumDxComputed, r.sumDyComputed);
    toleranceLine(end.pass, SplitAngle(r.angularToleranceDegrees), end.pointCount + 1, r.sumDxTheoretical,
                  r.sumDyTheoretical);
    formulaLine(r.angleFactor, r.fx, r.fy);
    linearMisclosureLine(r.linearMisclosureTruncated, r.relativeMisclosure);
    linearToleranceLine(r.absoluteTolerance, r.relativeTolerance);
    if (r.anglesOutOfTolerance)
        anglesOutOfToleranceLine();
    if (r.linesOutOfTolerance)
        linesOutOfToleranceLine(end.pass, SplitAngle(r.misclosureDirection));
}

void ListingWriter::endLine() {
    sink_.writeLine(line_);
    line_.clear();
}

void ListingWriter::appendAngle(const MeasuredAngle& angle) {
    AppendFixed(line_, angle.degrees, 5, 0);
    AppendFixed(line_, angle.minutes, 3, 0);
    AppendFixed(line_, angle.seconds, 3, 0);
}

void ListingWriter::appendDirection(const DmsAngle& direction) {
    AppendFixed(line_, direction.degrees, 32, 0);
    AppendFixed(line_, direction.minutes, 3, 0);
    AppendFixed(line_, direction.seconds, 5, 1);
}

void ListingWriter::sectionHeading(int pass) {
    if (pass > 1) {
        endLine();
        endLine();
    }
    switch (pass) {
    case 1:
        AppendRight(line_, "Определение угловой невязки", 70);
        break;
    case 2:
        AppendRight(line_, "Определение поправок в приращения координат", 90);
        break;
    default:
        line_ = kAdjustmentTitleLine;
        break;
    }
    endLine();
    separator();
    line_ = kListingColumnHeader;
    endLine();
    separator();
}

void ListingWriter::separator() {
    line_ = kSeparator;
    endLine();
}

void ListingWriter::knownPointLine(const ControlPoint& point) {
    AppendRight(line_, point.name, 8);
    AppendFixed(line_, point.X, 76, 3);
    AppendFixed(line_, point.Y, 13, 3);
    AppendFixed(line_, point.H, 10, 3);
    endLine();
}

void ListingWriter::directionLine(const DmsAngle& direction, double distance) {
    appendDirection(direction);
    AppendFixed(line_, distance, 11, 3);
    endLine();
}

void ListingWriter::directionLine(const DmsAngle& direction) {
    appendDirection(direction);
    endLine();
}

void ListingWriter::stepLine(const DmsAngle& direction, double distance, double dx, double dy) {
    appendDirection(direction);
    AppendFixed(line_, distance, 11, 3);
    AppendFixed(line_, dx, 11, 3);
    AppendFixed(line_, dy, 11, 3);
    endLine();
}

void ListingWriter::stationLine(int pass, std::string_view name, const MeasuredAngle& angle,
                                double correctionSeconds, double cx, double cy, double x, double y,
                                const double* h) {
    AppendRight(line_, name, 8);
    appendAngle(angle);
    if (pass == 1) {
        AppendFixed(line_, x, 65, 3);
    } else {
        AppendFixed(line_, correctionSeconds, 8, 2);
        if (pass == 2) {
            AppendFixed(line_, x, 57, 3);
        } else {
            AppendFixed(line_, cx, 35, 4);
            AppendFixed(line_, cy, 11, 4);
            AppendFixed(line_, x, 11, 3);
        }
    }
    AppendFixed(line_, y, 13, 3);
    if (h)
        AppendFixed(line_, *h, 10, 3);
    endLine();
}

void ListingWriter::endStationLine(int pass, std::string_view name, const MeasuredAngle& angle,
                                   double correctionSeconds, double x, double y) {
    AppendRight(line_, name, 8);
    appendAngle(angle);
    if (pass == 1) {
        AppendFixed(line_, x, 65, 3);
    } else {
        AppendFixed(line_, correctionSeconds, 8, 2);
        AppendFixed(line_, x, 57, 3);
    }
    AppendFixed(line_, y, 13, 3);
    line_ += " (kontrol)";
    endLine();
}

void ListingWriter::misclosureLine(const DmsAngle& fb, double perimeter, double sumDx, double sumDy) {
    line_ = "      mb =";
    AppendFixed(line_, fb.degrees, 3, 0);
    AppendFixed(line_, fb.minutes, 3, 0);
    AppendFixed(line_, fb.seconds, 5, 1);
    line_ += "               P =";
    AppendFixed(line_, perimeter, 12, 3);
    AppendFixed(line_, sumDx, 11, 3);
    AppendFixed(line_, sumDy, 11, 3);
    endLine();
}

void ListingWriter::toleranceLine(int pass, const DmsAngle& tolerance, long long lines, double sumDx,
                                  double sumDy) {
    line_ = "mb(доп.) =";
    AppendFixed(line_, tolerance.degrees, 3, 0);
    AppendFixed(line_, tolerance.minutes, 3, 0);
    AppendFixed(line_, tolerance.seconds, 5, 1);
    if (pass == 1) {
        AppendFixed(line_, sumDx, 41, 3);
    } else {
        line_ += "               L =";
        AppendInteger(line_, lines, 8);
        AppendFixed(line_, sumDx, 15, 3);
    }
    AppendFixed(line_, sumDy, 11, 3);
    endLine();
}

void ListingWriter::formulaLine(double angleFactor, double fx, double fy) {
    line_ = "mb(доп.) = ";
    AppendFixed(line_, angleFactor, 4, 0);
    line_ += "(сек.) x Sqrt(i)";
    AppendFixed(line_, fx, 31, 3);
    AppendFixed(line_, fy, 11, 3);
    endLine();
}

void ListingWriter::linearMisclosureLine(double truncated, double relative) {
    AppendRight(line_, "f(abs) =", 60);
    AppendFixed(line_, truncated, 9, 3);
    AppendRight(line_, "f(отн.) = 1 :", 28);
    if (std::isfinite(relative))
        AppendFixed(line_, relative, 12, 0);
    else // a misclosure under a millimetre: the ratio has no finite value
        AppendRight(line_, "∞", 12);
    endLine();
}

void ListingWriter::linearToleranceLine(double absolute, double relative) {
    AppendRight(line_, "f(abs доп.) =", 63);
    AppendFixed(line_, absolute, 9, 3);
    line_ += " м";
    AppendRight(line_, "f(отн. доп.) = 1 :", 29);
    AppendFixed(line_, relative, 7, 0);
    endLine();
}

void ListingWriter::anglesOutOfToleranceLine() {
    AppendRight(line_, kAnglesOutOfTolerance, 45);
    endLine();
}

void ListingWriter::linesOutOfToleranceLine(int pass, const DmsAngle& misclosureDirection) {
    if (pass == 2)
        endLine();
    AppendRight(line_, kLinesOutOfTolerance, 45);
    if (pass == 2) {
        line_ += "Возможно, ошибка в линии с А(дир.) примерно = ";
        AppendFixed(line_, misclosureDirection.degrees, 3, 0);
        line_ += " +-180 градусов";
    }
    endLine();
}

} // namespace kvlin
