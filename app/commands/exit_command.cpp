// "Выход": ends the run at once; nothing is saved or asked.
#include "app/commands.h"

namespace kvlin {

void ExitProgram(Workbench& w) { w.model.requestExit(); }

} // namespace kvlin
