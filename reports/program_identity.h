#pragma once
// The program's name, version and subtitle, each written once here (the version number is the project's,
// from the build); the title bar, the message boxes, the sign-off form and the printable statement take
// them from here.
#include <string_view>

namespace kvlin {

#define KVLIN_PROGRAM_NAME "KV_lin_m"
#define KVLIN_PROGRAM_VERSION "v " KVLIN_VERSION_NUMBER
#define KVLIN_PROGRAM_SUBTITLE "Вычисление координат точек отдельного теодолитного хода (лазерный дальномер)"

inline constexpr std::string_view kProgramName = KVLIN_PROGRAM_NAME;
inline constexpr std::string_view kProgramVersion = KVLIN_PROGRAM_VERSION;
inline constexpr std::string_view kProgramSubtitle = KVLIN_PROGRAM_SUBTITLE;
// The line under the sign-off form and among the closing lines of the printable statement.
inline constexpr std::string_view kVersionLine = KVLIN_PROGRAM_NAME " " KVLIN_PROGRAM_VERSION;
// The title bar: name, version, a dash and the subtitle.
inline constexpr std::string_view kWindowTitle =
    KVLIN_PROGRAM_NAME " " KVLIN_PROGRAM_VERSION " — " KVLIN_PROGRAM_SUBTITLE;

#undef KVLIN_PROGRAM_NAME
#undef KVLIN_PROGRAM_VERSION
#undef KVLIN_PROGRAM_SUBTITLE

} // namespace kvlin
