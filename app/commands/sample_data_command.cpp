// "TEST": the worked example written into the working directory.
#include "app/commands.h"
#include "app/working_directory.h"

namespace kvlin {

void CreateSampleData(Workbench& w) {
    if (!SettleWorkingDirectoryByChooser(w, CommandId::CreateSampleData))
        return;
}

} // namespace kvlin
