#include "core/traverse/traverse_pass.h"

#include "catalogue/control_point.h"
#include "core/angles/angles.h"
#include "core/text/fields.h"
#include "core/traverse/coordinate_writer.h"
#include "core/traverse/listing_writer.h"
#include "statement/statement_reader.h"

#include <cmath>
#include <optional>

namespace kvlin {

namespace {

// The difference of two directions in [0, 360) as a misclosure: a traverse that closes across the
// 0/360 line must not report a misclosure of nearly a full turn.
double ReduceToHalfTurn(double angle) {
    if (angle > 180)
        return angle - 360;
    if (angle <= -180)
        return angle + 360;
    return angle;
}

// f(abs) truncated toward zero to whole millimetres, still in metres.
double TruncatedToMillimetres(double f) { return (f * 1000 - Frac(f * 1000)) / 1000; }

class Pass {
public:
    Pass(int pass, long long pointCount, const PassResult& carried, PassIo& io, Tolerances& tolerances)
        : pass_(pass), n_(pointCount), io_(io), tolerances_(tolerances), statement_(io.statement),
          listing_(io.listing) {
        outcome_.result = carried;
        correction_ = pass > 1 ? carried.angularCorrection : 0;
        cx_ = pass == 3 ? carried.incrementCorrectionX : 0;
        cy_ = pass == 3 ? carried.incrementCorrectionY : 0;
    }

    PassOutcome run();

private:
    // The base direction for the step out of a station reached along `direction`.
    double base(double direction) const {
        return pass_ == 1 ? direction + 180 : (direction + 180) + correction_;
    }
    // Looks both names up in one reading of the catalogue; false (the first missing name noted) when
    // one is not there.
    bool lookUp(std::string_view firstName, std::string_view secondName, std::optional<ControlPoint>& first,
                std::optional<ControlPoint>& second);
    void summarise(const ControlPoint& cp2, const ControlPoint& cp3, double endX, double endY);

    const int pass_;
    const long long n_;
    PassIo& io_;
    Tolerances& tolerances_;
    StatementReader statement_;
    ListingWriter listing_;
    double correction_ = 0, cx_ = 0, cy_ = 0;
    PassOutcome outcome_;
};

bool Pass::lookUp(std::string_view firstName, std::string_view secondName, std::optional<ControlPoint>& first,
                  std::optional<ControlPoint>& second) {
    ControlPointPair found = FindControlPoints(*io_.openCatalogue(), firstName, secondName);
    first = std::move(found.first);
    second = std::move(found.second);
    if (!first)
        outcome_.missingPoint = std::string(firstName);
    else if (!second)
        outcome_.missingPoint = std::string(secondName);
    return first && second;
}

PassOutcome Pass::run() {
    PassResult& r = outcome_.result;
    std::optional<CoordinateWriter> coordinates;
    if (io_.coordinates) {
        coordinates.emplace(*io_.coordinates);
        coordinates->countLine(n_);
    }

    // The start connection: both control points are looked up before anything is written.
    const std::string cp1Name(TrimControl(statement_.nameLine()));
    MeasuredAngle angle;
    const std::string cp2Name(TrimControl(statement_.angleLine(angle)));
    std::optional<ControlPoint> cp1, cp2;
    if (!lookUp(cp1Name, cp2Name, cp1, cp2))
        return outcome_;
    const InverseSolution start = InverseProblem(cp1->X, cp1->Y, cp2->X, cp2->Y);
    r.startDirection = start.direction;
    r.startDistance = start.distance;

    listing_.sectionHeading(pass_);
    listing_.knownPointLine(*cp1);
    listing_.directionLine(start.split, start.distance);
    listing_.knownPointLine(*cp2);
    listing_.separator();

    const double correctionSeconds = correction_ * 3600;
    listing_.stationLine(pass_, cp2->name, angle, correctionSeconds, cx_, cy_, cp2->X, cp2->Y, &cp2->H);
    double distance = statement_.distanceLine();
    double perimeter = distance;
    StepSolution step = TraverseStep(cp2->X + cx_, cp2->Y + cy_, base(start.direction), angle.degrees,
                                     angle.minutes, angle.seconds, distance);
    listing_.stepLine(step.split, distance, step.dx, step.dy);

    for (long long k = 0; k < n_; ++k) {
        const std::string_view nameField = statement_.angleLine(angle);
        if (coordinates)
            coordinates->pointLine(nameField, step.x2, step.y2);
        listing_.stationLine(pass_, nameField, angle, correctionSeconds, cx_, cy_, step.x2, step.y2, nullptr);
        distance = statement_.distanceLine();
        perimeter += distance;
        step = TraverseStep(step.x2 + cx_, step.y2 + cy_, base(step.direction), angle.degrees, angle.minutes,
                            angle.seconds, distance);
        listing_.stepLine(step.split, distance, step.dx, step.dy);
    }
    if (coordinates && io_.coordinatesWritten)
        io_.coordinatesWritten();

    // The end connection.
    const std::string cp3Name(TrimControl(statement_.angleLine(angle)));
    listing_.endStationLine(pass_, cp3Name, angle, correctionSeconds, step.x2, step.y2);
    const std::string cp4Name(TrimControl(statement_.nameLine()));
    std::optional<ControlPoint> cp3, cp4;
    if (!lookUp(cp3Name, cp4Name, cp3, cp4))
        return outcome_;
    const DirectionSolution closing =
        CloseDirection(base(step.direction), angle.degrees, angle.minutes, angle.seconds);
    const InverseSolution known = InverseProblem(cp3->X, cp3->Y, cp4->X, cp4->Y);
    r.computedClosingDirection = closing.direction;
    r.knownClosingDirection = known.direction;
    r.closingDistance = known.distance;
    r.perimeter = perimeter;
    r.computedX3 = step.x2;
    r.computedY3 = step.y2;

    listing_.directionLine(closing.split);
    listing_.separator();
    listing_.knownPointLine(*cp3);
    listing_.directionLine(known.split, known.distance);
    listing_.knownPointLine(*cp4);
    listing_.separator();

    summarise(*cp2, *cp3, step.x2, step.y2);
    return outcome_;
}

void Pass::summarise(const ControlPoint& cp2, const ControlPoint& cp3, double endX, double endY) {
    PassResult& r = outcome_.result;
    if (pass_ == 1)
        r.angularMisclosure = ReduceToHalfTurn(r.computedClosingDirection - r.knownClosingDirection);
    if (pass_ < 3) {
        r.sumDxComputed = endX - cp2.X;
        r.sumDyComputed = endY - cp2.Y;
        r.sumDxTheoretical = cp3.X - cp2.X;
        r.sumDyTheoretical = cp3.Y - cp2.Y;
        r.fx = r.sumDxComputed - r.sumDxTheoretical;
        r.fy = r.sumDyComputed - r.sumDyTheoretical;
    }
    if (pass_ == 2) {
        r.incrementCorrectionX = -r.fx / static_cast<double>(n_ + 1);
        r.incrementCorrectionY = -r.fy / static_cast<double>(n_ + 1);
    }
    const double angles = static_cast<double>(n_ + 2);
    if (pass_ < 3) {
        r.angularToleranceSeconds = tolerances_.angleFactor() * std::sqrt(angles);
        r.angularToleranceDegrees = r.angularToleranceSeconds / 3600;
    }
    const InverseSolution misclosure = InverseProblem(endX, endY, cp3.X, cp3.Y);
    r.linearMisclosure = misclosure.distance;
    r.misclosureDirection = misclosure.direction;
    if (pass_ < 3) {
        r.linearMisclosureTruncated = TruncatedToMillimetres(r.linearMisclosure);
        r.relativeMisclosure = r.perimeter / r.linearMisclosureTruncated;
    }
    const double absolute = tolerances_.absolute();
    const double relative = tolerances_.relative();
    // Both tests are strict: a value equal to its tolerance passes. The relative one is never tested.
    r.anglesOutOfTolerance = std::fabs(r.angularMisclosure) > r.angularToleranceDegrees;
    r.linesOutOfTolerance = r.linearMisclosure > absolute;

    listing_.misclosureLine(SplitAngle(r.angularMisclosure), r.perimeter, r.sumDxComputed, r.sumDyComputed);
    listing_.toleranceLine(pass_, SplitAngle(r.angularToleranceDegrees), static_cast<int>(n_ + 1),
                           r.sumDxTheoretical, r.sumDyTheoretical);
    listing_.formulaLine(tolerances_.angleFactor(), r.fx, r.fy);
    listing_.linearMisclosureLine(r.linearMisclosureTruncated, r.relativeMisclosure);
    listing_.linearToleranceLine(absolute, relative);
    if (r.anglesOutOfTolerance) {
        listing_.anglesOutOfToleranceLine();
        outcome_.messages.emplace_back("Углы не в допуске !!!");
    }
    if (r.linesOutOfTolerance) {
        listing_.linesOutOfToleranceLine(pass_, misclosure.split);
        outcome_.messages.emplace_back("Линии не в допуске !!!");
    }
}

} // namespace

PassOutcome RunPass(int pass, long long pointCount, const PassResult& carried, PassIo& io,
                    Tolerances& tolerances) {
    return Pass(pass, pointCount, carried, io, tolerances).run();
}

void PrepareNextPass(PassResult& carried, long long pointCount) {
    carried.angularCorrection = -carried.angularMisclosure / static_cast<double>(pointCount + 2);
}

std::string NotFoundMessage(std::string_view name) {
    std::string message = "Пункт с именем :\"";
    message.append(name).append("\" в каталоге не найден !!!");
    return message;
}

} // namespace kvlin
