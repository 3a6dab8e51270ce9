#pragma once
// The sketch and the statement saved as files, each through WriteDocumentFile (documents/document_files.h)
// as every document is: written beside the old file and put in its place only when whole.
#include "app/paint/document_painting.h"
#include "documents/document_files.h"

#include <filesystem>

namespace kvlin {

// PDF, SVG, PNG or DXF by the file name's extension (SketchFormatOf). UserError for a name with another
// one, FileError when the file cannot be written.
void ExportSketch(const ComputationRecord& record, const std::filesystem::path& path,
                  const SketchMarks& marks = {});

// The statement as a PDF; returns the number of pages.
long long ExportStatement(const StatementDocument& document, const std::filesystem::path& path);

} // namespace kvlin
