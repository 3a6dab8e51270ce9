#include "documents/sketch_page.h"

namespace kvlin {

PageSize SketchPageSize(const ComputationRecord& record) {
    const Extent& e = record.traverse().traverse;
    return e.maxY - e.minY >= e.maxX - e.minX ? kA4Landscape : kA4Portrait;
}

namespace {

double TitleHeight(const TextMeasure& measure) {
    return measure.ascent(kPageTitleStyle) + measure.descent(kPageTitleStyle);
}

} // namespace

SketchLayout LayoutSketchPage(const TextMeasure& measure, const ComputationRecord& record, const Rect& area,
                              const SketchOptions& options) {
    const double titleHeight = TitleHeight(measure);
    const double gap = titleHeight * 0.6;
    const Rect frame{area.left, area.top + titleHeight + gap, area.width, area.height - titleHeight - gap};
    return LayoutSketch(record, frame, PaperSketchStyle(), measure, std::nullopt, options);
}

void DrawSketchPage(Canvas& canvas, const TextMeasure& measure, const ComputationRecord& record,
                    const Rect& area, const SketchOptions& options) {
    const double width = measure.width(kSketchTitle, kPageTitleStyle);
    canvas.text({area.left + (area.width - width) / 2, area.top + measure.ascent(kPageTitleStyle)},
                kSketchTitle, kPageTitleStyle, Ink::Black);
    DrawSketch(LayoutSketchPage(measure, record, area, options), record, PaperSketchStyle(), canvas);
}

} // namespace kvlin
