// Sign-off form, printable statement and word-processor copy.
#include "app/commands.h"

namespace kvlin {

void OpenSignOff(Workbench&) {}
void RecordSignOff(Workbench&) {}
void MakePrintableStatement(Workbench&) {}
void MakeWordReport(Workbench&) {}

} // namespace kvlin
