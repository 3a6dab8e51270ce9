#include "documents/sketch_page.h"

namespace kvlin {

PageSize SketchPageSize(const ComputationRecord& record) {
    const Extent& e = record.traverse().traverse;
    return e.maxY - e.minY >= e.maxX - e.minX ? kA4Landscape : kA4Portrait;
}

void DrawSketchPage(Canvas& canvas, const TextMeasure& measure, const ComputationRecord& record,
                    const Rect& area, const SketchOptions& options) {
    const double ascent = measure.ascent(kPageTitleStyle);
    const double titleHeight = ascent + measure.descent(kPageTitleStyle);
    const double width = measure.width(kSketchTitle, kPageTitleStyle);
    canvas.text({area.left + (area.width - width) / 2, area.top + ascent}, kSketchTitle, kPageTitleStyle,
                Ink::Black);
    const double gap = titleHeight * 0.6;
    const Rect frame{area.left, area.top + titleHeight + gap, area.width, area.height - titleHeight - gap};
    const SketchStyle style = PaperSketchStyle();
    DrawSketch(LayoutSketch(record, frame, style, measure, std::nullopt, options), record, style, canvas);
}

} // namespace kvlin
