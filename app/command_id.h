#pragma once
// The commands, each bound to one button of the window, in the order of the command table: the twenty
// of the window as it first was, and the ones added since (the field-data import).
// Adding a command: its enumerator here (before ExitProgram, which stays last), its entry in the
// table (command_id.cpp), its function (commands.h, RunDirect in command_layer.cpp, its source in
// app/commands/) and its button in the window (app/qt/tf_main_layout.cpp). A command missing from
// either switch, the table or RunDirect, does not compile.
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
    ImportFieldData,
    ExitProgram,
};
// ExitProgram is the last enumerator; command_id.cpp checks that no command follows it.
inline constexpr int kCommandCount = static_cast<int>(CommandId::ExitProgram) + 1;

struct CommandInfo {
    CommandId id;
    std::string_view name;    // as in scripts and code
    std::string_view caption; // the button's text
    bool availableAtStart;
    // A command added to the window's twenty. kvlin-run's "print available" lists the twenty alone, so
    // that the scripts written for them keep their transcripts; "print available all" lists every one.
    bool added = false;
};

const std::array<CommandInfo, kCommandCount>& AllCommands();
const CommandInfo& InfoOf(CommandId id);
std::optional<CommandId> CommandByName(std::string_view name);

} // namespace kvlin
