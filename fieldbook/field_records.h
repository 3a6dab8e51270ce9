#pragma once
// What every reader makes of its format: setups and observations in the order of the file, with the
// angles in seconds of arc and the distances in metres, whatever the units of the file.
#include <optional>
#include <string>
#include <string_view>

namespace kvlin {

inline constexpr double kFullCircleSeconds = 1296000; // 360 degrees
inline constexpr double kHalfCircleSeconds = 648000;

enum class Face { Left, Right };

// What a record may serve for at its setup. GSI and SDR observations serve for whatever their target
// is; RW5 says it by the record: BD and BR only for the backsight, FD and FR only for the foresight,
// SS and TR never for the angle (side shots).
enum class ReadingUse { Any, Backsight, Foresight, Sideshot };

struct FieldSetup {
    long line = 0;
    std::string station;
    // Named by the file (SDR 07, RW5 BK); else the first point observed is the backsight.
    bool backsightGiven = false;
    std::string backsight;
};

struct FieldObservation {
    long line = 0;
    // The station the record names (SDR 09, RW5 OP); a GSI observation belongs to the setup above it.
    bool stationGiven = false;
    std::string station;
    std::string target;
    std::string_view record; // the record's kind as the file writes it ("09F2", "FR", "21")
    ReadingUse use = ReadingUse::Any;
    Face face = Face::Left;
    std::optional<double> horizontal;         // the horizontal circle reading, [0, 360) in seconds
    std::optional<double> zenith;             // seconds from the zenith
    std::optional<double> elevation;          // seconds from the horizon
    std::optional<double> slope;              // metres
    std::optional<double> horizontalDistance; // metres, where the record gives it

    void clear() {
        stationGiven = false;
        station.clear();
        target.clear();
        record = {};
        use = ReadingUse::Any;
        face = Face::Left;
        horizontal.reset();
        zenith.reset();
        elevation.reset();
        slope.reset();
        horizontalDistance.reset();
    }
};

// One event of the file: reused from record to record, so that reading costs no allocation a line.
struct FieldEvent {
    enum class Kind { Setup, Observation } kind = Kind::Setup;
    FieldSetup setup;
    FieldObservation observation;
};

// A reading's face by its zenith angle: over 180 degrees is face right.
inline Face FaceOfZenith(double zenithSeconds) {
    return zenithSeconds > kHalfCircleSeconds ? Face::Right : Face::Left;
}

} // namespace kvlin
