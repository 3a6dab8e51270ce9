#include "app/command_layer.h"

#include "app/commands.h"
#include "core/text/errors.h"
#include "core/text/fields.h"

#include <new>

namespace kvlin {

namespace {

using CommandFunction = void (*)(Workbench&);

CommandFunction FunctionOf(CommandId id) {
    static const std::array<CommandFunction, kCommandCount> functions{
        CreateSampleData,     ReadCatalogue,          NormaliseCatalogue,   AddCataloguePoint,
        DeleteCataloguePoint, ReadStatement,          NormaliseStatement,   CreateStatement,
        WriteStartConnection, AddTraversePoint,       WriteEndConnection,   UnlockStatement,
        LockStatement,        ComputeTraverse,        AppendComputedPoints, OpenSignOff,
        RecordSignOff,        MakePrintableStatement, MakeWordReport,       ExitProgram,
    };
    return functions[static_cast<int>(id)];
}

} // namespace

void RunDirect(Workbench& w, CommandId id) { FunctionOf(id)(w); }

std::string BoundaryMessage(const std::exception& error) {
    std::string text = error.what();
    if (const auto* userError = dynamic_cast<const UserError*>(&error);
        userError && !userError->detail().empty())
        text += "\r\n" + userError->detail();
    return text;
}

bool CommandLayer::press(CommandId id) {
    if (!w_.model.available(id))
        return false;
    try {
        RunDirect(w_, id);
    } catch (const std::bad_alloc&) {
        w_.screen.showError("Недостаточно памяти для выполнения команды");
    } catch (const std::exception& error) {
        w_.screen.showError(BoundaryMessage(error));
    }
    return true;
}

void CommandLayer::editField(FieldId id, std::string_view text) {
    // Every field is a single line: pasted line breaks would break the lines of the files it goes into.
    w_.model.setText(id, SingleLine(text));
    // The add button becomes available once all four entry fields hold text (blanks count as text).
    if (id == FieldId::pointName || id == FieldId::pointX || id == FieldId::pointY || id == FieldId::pointH) {
        if (!w_.field(FieldId::pointName).empty() && !w_.field(FieldId::pointX).empty() &&
            !w_.field(FieldId::pointY).empty() && !w_.field(FieldId::pointH).empty())
            w_.enable(CommandId::AddCataloguePoint);
    }
}

} // namespace kvlin
