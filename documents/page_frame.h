#pragma once
// The pages of the printed documents: A4, in millimetres, with a wider margin on the left for binding
// and room for the page footer at the bottom.
#include "documents/drawing_geometry.h"

namespace kvlin {

struct PageSize {
    double width = 0, height = 0;
    bool landscape() const { return width > height; }
};
inline constexpr PageSize kA4Landscape{297, 210};
inline constexpr PageSize kA4Portrait{210, 297};

// What the blocks of a page share: all of it but the margins and the footer.
inline Rect ContentArea(PageSize page) { return {20, 10, page.width - 30, page.height - 24}; }
// The baseline of the footer line.
inline double FooterBaseline(PageSize page) { return page.height - 7; }

} // namespace kvlin
