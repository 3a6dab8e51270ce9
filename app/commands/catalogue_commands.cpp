// The catalogue commands: reading, normalising, adding and deleting points, computed points.
#include "app/commands.h"
#include "app/working_directory.h"
#include "core/text/file_system.h"

#include <filesystem>

namespace kvlin {

void ReadCatalogue(Workbench& w) {
    const FileChoice choice = SettleWorkingDirectoryByFile(w, CommandId::ReadCatalogue);
    if (choice.cancelled)
        return;
    if (!choice.chosenFile.empty() && std::filesystem::path(choice.chosenFile).filename() != "Obcat.txt") {
        w.cataloguePane().loadFile(choice.chosenFile);
        return;
    }
    if (FileExists("Obcat.txt"))
        w.cataloguePane().loadFile("Obcat.txt");
    else
        w.screen.showMessage("В каталоге нет файла Obcat.txt");
}

void NormaliseCatalogue(Workbench&) {}
void AddCataloguePoint(Workbench&) {}
void DeleteCataloguePoint(Workbench&) {}
void AppendComputedPoints(Workbench&) {}

} // namespace kvlin
