// The statement commands: reading and normalising Kvdat.txt.
#include "app/commands.h"
#include "app/working_directory.h"
#include "core/text/file_system.h"
#include "statement/normalise_statement.h"

#include <filesystem>

namespace kvlin {

void ReadStatement(Workbench& w) {
    const FileChoice choice = SettleWorkingDirectoryByFile(w, CommandId::ReadStatement);
    if (choice.cancelled)
        return;
    if (!choice.chosenFile.empty() && std::filesystem::path(choice.chosenFile).filename() != kStatementFile)
        w.statementPane().loadFile(choice.chosenFile);
    else if (FileExists(kStatementFile))
        w.statementPane().loadFile(kStatementFile);
    else
        w.screen.showMessage("В каталоге нет файла  Kvdat.txt");
    w.disable(CommandId::UnlockStatement);
}

void NormaliseStatement(Workbench& w) {
    if (!FileExists(kStatementFile)) {
        w.screen.showMessage("В каталоге нет файла Kvdat.txt");
        return;
    }
    // The pane shows the new file: its lines are staged as they are written, instead of read back.
    Pane& pane = w.statementPane();
    PaneStaging staging(pane);
    w.session.traversePointCount = NormaliseStatementFile({}, &staging);
    pane.showStagedOnly();
    pane.appendLine(kPointCountRule);
    pane.appendLine(PointCountLine(w.session.traversePointCount));
    w.enable(CommandId::UnlockStatement);
}

} // namespace kvlin
