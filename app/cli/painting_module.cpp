#include "app/cli/painting_module.h"

#include "core/text/errors.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace kvlin {

namespace {

std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : program.parent_path()) / kPaintingModuleFile;
}

} // namespace

PaintingModule::~PaintingModule() = default;

DocumentExporter& PaintingModule::exporter() {
    if (exporter_)
        return *exporter_;
    const std::filesystem::path path = ModulePath();
    // Never unloaded: Qt's libraries stay with the process once loaded.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw UserError("Не удалось загрузить модуль печати документов " + path.string(), ::dlerror());
    const auto create = reinterpret_cast<NewDocumentExporter>(::dlsym(module, kNewDocumentExporterSymbol));
    if (!create)
        throw UserError("Модуль печати документов " + path.string() + " не подходит к программе",
                        ::dlerror());
    exporter_.reset(create());
    return *exporter_;
}

} // namespace kvlin
