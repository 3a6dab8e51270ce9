// Editing Kvdat.txt in the statement pane.
#include "app/commands.h"

namespace kvlin {

void UnlockStatement(Workbench&) {}
void LockStatement(Workbench&) {}

} // namespace kvlin
