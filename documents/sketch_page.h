#pragma once
// A page with the sketch: its title over it, the sketch filling the rest of the area. The same page goes
// into the typeset statement, a PDF, an image, an SVG file and the printer.
#include "documents/page_frame.h"
#include "documents/sketch_layout.h"

namespace kvlin {

// The page the sketch fills best: landscape for a traverse wider (east to west) than high.
PageSize SketchPageSize(const ComputationRecord& record);

// The sketch as DrawSketchPage lays it out in `area` (millimetres), below its title: what another
// document made from the same sketch takes its scale and its misclosure vector from. FileError when the
// stations cannot be read.
SketchLayout LayoutSketchPage(const TextMeasure& measure, const ComputationRecord& record, const Rect& area,
                              const SketchOptions& options = {});

// Draws the title and the sketch in `area` (millimetres). FileError when the stations cannot be read.
void DrawSketchPage(Canvas& canvas, const TextMeasure& measure, const ComputationRecord& record,
                    const Rect& area, const SketchOptions& options = {});

// The styles of the printed documents, in millimetres.
inline constexpr TextStyle kPageTitleStyle{4.2, true};

} // namespace kvlin
