#pragma once
// The twenty commands, each bound to one button of the window, in the order of the command table.
#include <array>
#include <optional>
#include <string_view>

namespace kvlin {

enum class CommandId {
    CreateSampleData,
    ReadCatalogue,
    NormaliseCatalogue,
    AddCataloguePoint,
    DeleteCataloguePoint,
    ReadStatement,
    NormaliseStatement,
    CreateStatement,
    WriteStartConnection,
    AddTraversePoint,
    WriteEndConnection,
    UnlockStatement,
    LockStatement,
    ComputeTraverse,
    AppendComputedPoints,
    OpenSignOff,
    RecordSignOff,
    MakePrintableStatement,
    MakeWordReport,
    ExitProgram,
};
inline constexpr int kCommandCount = 20;

struct CommandInfo {
    CommandId id;
    std::string_view name;    // as in scripts and code
    std::string_view caption; // the button's text
    bool availableAtStart;
};

const std::array<CommandInfo, kCommandCount>& AllCommands();
const CommandInfo& InfoOf(CommandId id);
std::optional<CommandId> CommandByName(std::string_view name);

} // namespace kvlin
