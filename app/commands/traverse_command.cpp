// "ВЫЧИСЛИТЬ в файл Kvlin.txt": the three passes of the traverse adjustment.
#include "app/commands.h"

namespace kvlin {

void ComputeTraverse(Workbench&) {}

} // namespace kvlin
