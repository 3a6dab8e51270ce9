#pragma once
// The program's name, version and subtitle, as the title bar, the message boxes and the sign-off form
// show them.
#include <string_view>

namespace kvlin {

inline constexpr std::string_view kProgramName = "KV_lin_m";
inline constexpr std::string_view kProgramVersion = "v 6.0";
inline constexpr std::string_view kProgramSubtitle =
    "Вычисление координат точек отдельного теодолитного хода (лазерный дальномер)";
// The title bar: name, version, a dash and the subtitle.
inline constexpr std::string_view kWindowTitle =
    "KV_lin_m v 6.0 — Вычисление координат точек отдельного теодолитного хода (лазерный дальномер)";
// The line under the sign-off form.
inline constexpr std::string_view kVersionLine = "KV_lin_m v 6.0";

} // namespace kvlin
