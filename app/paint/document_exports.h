#pragma once
// The sketch and the statement saved as files. A file is written as every document is
// (core/text/document_file.h): beside the old one and put in its place only when it is whole, so that a
// failure leaves the old file as it was; a protected file is not overwritten, a link is written through, a
// device, a pipe or one of the job's own files is never written over.
#include "app/paint/document_painting.h"

#include <filesystem>
#include <optional>

namespace kvlin {

enum class SketchFormat { Pdf, Svg, Png };

// By the file name's extension (".pdf", ".svg", ".png", in any letter case); nothing for another one.
std::optional<SketchFormat> SketchFormatOf(const std::filesystem::path& path);

// UserError for a name without one of the three extensions, FileError when the file cannot be written.
void ExportSketch(const ComputationRecord& record, const std::filesystem::path& path,
                  const SketchMarks& marks = {});

// The statement as a PDF, the name ending in ".pdf" (any letter case); returns the number of pages.
long long ExportStatement(const StatementDocument& document, const std::filesystem::path& path);

} // namespace kvlin
