#pragma once
// The units of the field files, read into seconds of arc and metres. Values are parsed from their
// text, so that a reading in degrees, minutes and seconds is taken exactly as written.
#include <optional>
#include <string_view>

namespace kvlin {

enum class AngleUnit {
    Gon,       // 400 to the circle
    Degrees,   // decimal degrees
    PackedDms, // degrees, minutes and seconds run together: DDD.MMSSs (RW5), DDDMMSSs (GSI)
    Mil,       // 6400 to the circle
};

inline constexpr double kMetresPerFoot = 0.3048;                // the international foot
inline constexpr double kMetresPerUsSurveyFoot = 1200.0 / 3937; // the US survey foot

std::string_view AngleUnitName(AngleUnit unit);

// Seconds of arc for `value` in `unit` (gon, degrees, mil).
double ArcSeconds(double value, AngleUnit unit);

// A decimal text "DDD.MMSSsss" (minutes and seconds two digits each after the point, the rest a
// fraction of a second; missing digits are zeros) as seconds of arc; nothing when the text is not
// such a number or its minutes or seconds reach 60.
std::optional<double> PackedDmsSeconds(std::string_view text);

// The same for an integer of GSI's sexagesimal unit, DDDMMSSs: the last digit tenths of a second.
std::optional<double> GsiDmsSeconds(long long digits);

// An angle normalised to [0, 360) in seconds.
double NormalisedSeconds(double seconds);
// An angle difference brought to (-180, 180] in seconds.
double SignedSeconds(double seconds);

} // namespace kvlin
