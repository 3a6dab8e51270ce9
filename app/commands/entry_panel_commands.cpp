// The entry panel that builds a new Kvdat.txt line by line.
#include "app/commands.h"

namespace kvlin {

void CreateStatement(Workbench&) {}
void WriteStartConnection(Workbench&) {}
void AddTraversePoint(Workbench&) {}
void WriteEndConnection(Workbench&) {}

} // namespace kvlin
