#include "app/qt/growing_layout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kvlin {

GrowingLayout::GrowingLayout(QWidget& container, QSize reference)
    : QObject(&container), container_(container), reference_(reference) {
    container_.installEventFilter(this);
}

void GrowingLayout::place(QWidget* widget, const QRect& reference, Growth growth) {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [widget](const Item& item) { return item.widget == widget; });
    if (at != items_.end()) {
        at->reference = reference;
        at->growth = growth;
        apply(*at);
        return;
    }
    items_.push_back(Item{widget, reference, growth});
    apply(items_.back());
}

QRect GrowingLayout::referenceOf(const QWidget* widget) const {
    for (const Item& item : items_)
        if (item.widget == widget)
            return item.reference;
    return {};
}

bool GrowingLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &container_ && event->type() == QEvent::Resize)
        for (const Item& item : items_)
            apply(item);
    return false;
}

void GrowingLayout::apply(const Item& item) const {
    // Before the container has its size (a window not yet shown) it counts as the reference.
    const int wider = std::max(0, container_.width() - reference_.width());
    const int taller = std::max(0, container_.height() - reference_.height());
    const QRect& r = item.reference;
    // Each edge rounded on its own, so widgets that share an edge keep sharing it.
    const auto moved = [](int edge, double share, int extra) {
        return edge + static_cast<int>(std::lround(share * extra));
    };
    const int left = moved(r.left(), item.growth.left, wider);
    const int right = moved(r.left() + r.width(), item.growth.right, wider);
    const int top = moved(r.top(), item.growth.top, taller);
    const int bottom = moved(r.top() + r.height(), item.growth.bottom, taller);
    item.widget->setGeometry(left, top, right - left, bottom - top);
}

LayoutColumn::LayoutColumn(GrowingLayout& layout, int x, int width, double firstShare, double lastShare,
                           int top, int bottom)
    : layout_(layout), x_(x), width_(width), firstShare_(firstShare), lastShare_(lastShare), top_(top),
      bottom_(bottom) {}

void LayoutColumn::row(int height, int gap) { rows_.push_back(Row{gap, height}); }

void LayoutColumn::stretchRow(int gap) {
    stretchRow_ = rows_.size();
    rows_.push_back(Row{gap, 0});
}

void LayoutColumn::add(QWidget* widget, const QRect& inRow, Across across) {
    cells_.push_back(Cell{widget, rows_.size() - 1, inRow, across});
}

void LayoutColumn::finish() {
    int used = 0;
    for (const Row& row : rows_)
        used += row.gap + row.height;
    if (stretchRow_ < rows_.size())
        rows_[stretchRow_].height = std::max(0, bottom_ - top_ - used);
    std::vector<int> tops;
    int y = top_;
    for (const Row& row : rows_) {
        y += row.gap;
        tops.push_back(y);
        y += row.height;
    }
    for (const Cell& cell : cells_) {
        const Row& row = rows_[cell.row];
        const QRect place(x_ + cell.inRow.x(), tops[cell.row] + cell.inRow.y(), cell.inRow.width(),
                          cell.inRow.height() < 0 ? row.height : cell.inRow.height());
        Growth growth;
        const double left = static_cast<double>(cell.inRow.x()) / width_;
        const double right = static_cast<double>(cell.inRow.x() + cell.inRow.width()) / width_;
        switch (cell.across) {
        case Across::Left:
            growth.left = growth.right = shareAt(0);
            break;
        case Across::Stretch:
            growth.left = shareAt(0);
            growth.right = shareAt(1);
            break;
        case Across::Right:
            growth.left = growth.right = shareAt(1);
            break;
        case Across::Share:
            growth.left = shareAt(left);
            growth.right = shareAt(right);
            break;
        }
        // Rows above the pane stay at the top; the pane grows; the rows under it move down.
        const bool below = stretchRow_ < rows_.size() && cell.row > stretchRow_;
        growth.top = below ? 1 : 0;
        growth.bottom = below || cell.row == stretchRow_ ? 1 : 0;
        layout_.place(cell.widget, place, growth);
    }
}

} // namespace kvlin
