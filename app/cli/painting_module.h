#pragma once
// The painting code for kvlin-run, loaded from beside the program the first time a script exports a
// document, so that a script that exports nothing never loads Qt (and starts as fast as ever).
#include "documents/document_exporter.h"

#include <memory>

namespace kvlin {

class PaintingModule {
public:
    PaintingModule() = default;
    ~PaintingModule(); // the exporter, and with it Qt's application, go before the program ends
    PaintingModule(const PaintingModule&) = delete;
    PaintingModule& operator=(const PaintingModule&) = delete;

    // Loads the module the first time; UserError when it cannot be loaded.
    DocumentExporter& exporter();

private:
    std::unique_ptr<DocumentExporter> exporter_;
};

// The module's file name, beside kvlin-run.
inline constexpr const char* kPaintingModuleFile = "kvlin-run-paint.so";

} // namespace kvlin
