#pragma once
// The sketch and the statement saved as files. A file is written beside the old one and put in its place
// only when it is whole, as every file of the program: a failure leaves the old file as it was, a
// protected file is not overwritten, a link is written through.
#include "app/paint/document_painting.h"

#include <filesystem>
#include <optional>

namespace kvlin {

enum class SketchFormat { Pdf, Svg, Png };

// By the file name's extension (".pdf", ".svg", ".png", in any letter case); nothing for another one.
std::optional<SketchFormat> SketchFormatOf(const std::filesystem::path& path);

// UserError for a name without one of the three extensions, FileError when the file cannot be written.
void ExportSketch(const ComputationRecord& record, const std::filesystem::path& path,
                  const SketchOptions& options = {});

// The statement as a PDF; returns the number of pages.
long long ExportStatement(const StatementDocument& document, const std::filesystem::path& path);

} // namespace kvlin
