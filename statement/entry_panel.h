#pragma once
// The free-form lines the entry panel writes into a new statement, the texts exactly as typed: the
// start connection (first name; second name, two blanks, angle; twenty blanks, distance), then each
// traverse point (name, one blank, angle; twenty blanks, distance), then the end connection (third
// name, two blanks, angle; fourth name with no line end after it).
#include <filesystem>
#include <string_view>

namespace kvlin {

// The hint the statement pane shows after a traverse point has been added (never written to the file).
inline constexpr std::string_view kEntryHint =
    "Продолжаем заполнять таблицу данными на точки хода, далее переходим к заполнению и записи примыкания";

// Creates the file empty, replacing it.
void CreateEmptyStatement(const std::filesystem::path& statement);
// Creates the file anew with the three start-connection lines.
void WriteStartConnectionLines(const std::filesystem::path& statement, std::string_view firstName,
                               std::string_view secondName, std::string_view angle,
                               std::string_view distance);
void AppendTraversePointLines(const std::filesystem::path& statement, std::string_view name,
                              std::string_view angle, std::string_view distance);
void AppendEndConnectionLines(const std::filesystem::path& statement, std::string_view firstName,
                              std::string_view angle, std::string_view secondName);

} // namespace kvlin
