// Editing Kvdat.txt in the statement pane: "Правка: РАЗР" opens the pane for editing, "Правка: ЗАПР"
// writes it back. While the pane is editable nothing may read or replace the statement behind it.
#include "app/commands.h"
#include "core/text/file_system.h"
#include "statement/statement_lines.h"

namespace kvlin {

void UnlockStatement(Workbench& w) {
    if (FileExists(kStatementFile) &&
        !w.screen.askYesNo("ВНИМАНИЕ! Открываем доступ к редактированию Ведомости линейно-угловых измерений",
                           "Открываем доступ к редактированию Ведомости линейно-угловых измерений"))
        return;
    // Loading drops the lines that live only in the pane (the point count, the entry hint).
    w.statementPane().loadFile(kStatementFile);
    w.statementPane().setReadOnly(false);
    w.disable(CommandId::ReadStatement);
    w.disable(CommandId::NormaliseStatement);
    w.disable(CommandId::ComputeTraverse);
    w.screen.showMessage("Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните "
                         "необходимые изменения, строго придерживаясь структуры записей, и завершите "
                         "редактирование нажатием кнопки Правка: ЗАПР");
    w.enable(CommandId::LockStatement);
    w.disable(CommandId::UnlockStatement);
}

void LockStatement(Workbench& w) {
    // Written beside the statement and put in its place whole: a failed write leaves the file as it
    // was and the pane editable, so the user can try again.
    w.statementPane().saveToFile(kStatementFile);
    w.disable(CommandId::LockStatement);
    w.statementPane().setReadOnly(true);
    w.enable(CommandId::ReadStatement);
    w.enable(CommandId::NormaliseStatement);
    w.enable(CommandId::ComputeTraverse);
}

} // namespace kvlin
