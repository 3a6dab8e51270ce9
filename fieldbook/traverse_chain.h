#pragma once
// The setups of a field file and the traverse among them.
//
// A setup's backsight is the point its file names (SDR 07, RW5 BK), else the first point observed
// after it; its foresight is the first point observed other than the backsight (RW5: the target of its
// first FD or FR record). Only readings to these two enter the angle (RW5: BD and BR to the backsight,
// FD and FR to the foresight); the other observations, and the observations that belong to no setup,
// are left out. A setup without a foresight (a backsight check) is passed over.
//
// The chain starts at the first setup with a foresight (control point 1 is its backsight, control
// point 2 its station) and goes on with the first later setup whose backsight is the current station
// and whose station is the current foresight; the last chain setup's station is control point 3 and its
// foresight control point 4. Fewer than two chain setups is no traverse. A later setup standing on the
// foresight the chain waits for, but with another backsight, is where the chain broke, unless a setup
// after it carries the chain on.
#include "fieldbook/angle_set.h"
#include "fieldbook/field_records.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace kvlin {

class FieldLines;

// How an observation was used.
enum class ObservationUse {
    Backsight,    // a reading to the setup's backsight
    Foresight,    // a reading to the setup's foresight
    OtherPoint,   // another point (a detail shot, a check), or a set record to the wrong point
    Sideshot,     // an RW5 side shot (SS, TR)
    NoSetup,      // before the first setup
    OtherStation, // its record names a station other than the setup's
};

// What became of a setup.
enum class SetupOutcome {
    Chain,         // a station of the traverse
    NoForesight,   // a backsight check: passed over
    NotContinuing, // not the chain's next setup: passed over
};

struct ChainStation {
    std::string station, backsight, foresight;
    long line = 0;
    double angle = 0; // seconds, [0, 360)
    bool oneFace = false;
    Face face = Face::Left;
    std::size_t rounds = 0;
    std::size_t legLine = 0; // the distance store's line to the foresight
};

// The stations of the chain: a deque, so that a long chain grows without moving what it holds.
using Chain = std::deque<ChainStation>;

// A setup as it ends, for the report.
struct SetupEnd {
    const FieldSetup* setup = nullptr;
    std::string backsight, foresight; // empty when there is none
    SetupOutcome outcome = SetupOutcome::NoForesight;
    std::size_t chainIndex = 0; // for a chain setup: 0 for control point 2
    // For a setup that does not continue the chain: the station and backsight it waited for.
    std::string expectedStation, expectedBacksight;
    const AngleReduction* reduction = nullptr; // for a chain setup
};

// A horizontal distance measured at a station to a target.
struct MeasuredDistance {
    const FieldObservation* observation = nullptr;
    const std::string* from = nullptr; // the station
    double horizontal = 0;             // metres
};

class ChainListener {
public:
    virtual ~ChainListener() = default;
    virtual void setupBegins(const FieldSetup& setup) = 0;
    // An observation and its use; `distance` is its horizontal distance when it measured one.
    virtual void observed(const FieldObservation& observation, ObservationUse use,
                          const MeasuredDistance* distance) = 0;
    virtual void setupEnds(const SetupEnd& end) = 0;
};

// Receives each measured distance (the leg store).
class DistanceSink {
public:
    virtual ~DistanceSink() = default;
    // A leg of the chain starts at `from` with `to` as its foresight: measurements between them count.
    // Returns the leg's line (the same for the same two points, either way round).
    virtual std::size_t legStarts(const std::string& from, const std::string& to) = 0;
    virtual void measured(const MeasuredDistance& distance) = 0;
};

// Follows the events of a reader: the setups, their observations' uses, the chain with its angles.
// Refuses, through `lines`, a chain setup whose faces or rounds are incomplete, a chain name the
// statement cannot carry, and an observation whose slope distance cannot be reduced.
class TraverseChain {
public:
    TraverseChain(FieldLines& lines, ChainListener* listener, DistanceSink& distances);

    void onEvent(const FieldEvent& event);
    // After the last event: ends the last setup and checks the chain (at least two setups, no break).
    void finish();

    const Chain& stations() const { return chain_; }
    std::size_t setupCount() const { return setups_; }
    std::size_t leftOutCount() const { return leftOut_; }

private:
    void beginSetup(const FieldSetup& setup);
    void endSetup();
    void observe(const FieldObservation& o);
    void foresightFound(long line);
    void checkName(const std::string& name, long line, const char* role) const;
    bool reduceDistance(const FieldObservation& o, double& horizontal) const;

    FieldLines& lines_;
    ChainListener* listener_;
    DistanceSink& distances_;

    bool inSetup_ = false;
    FieldSetup setup_;
    std::string backsight_, foresight_;
    long backsightLine_ = 0;
    bool joined_ = false; // the current setup is a chain station
    SetupEnd end_;
    TargetReadings backsightReadings_, foresightReadings_;
    AngleReduction reduction_;
    std::string why_;

    Chain chain_;
    std::size_t setups_ = 0, leftOut_ = 0;
    // The first setup that stood on the awaited foresight with another backsight, while nothing has
    // carried the chain on after it.
    bool broken_ = false;
    long breakLine_ = 0;
    std::string breakStation_, breakBacksight_, breakExpected_;
};

// Whether the statement can carry a point name: not empty, at most 8 bytes of UTF-8, no blank,
// control character or double quote. The refusal says why, in Russian.
bool StatementCarriesName(const std::string& name, std::string& why);

} // namespace kvlin
