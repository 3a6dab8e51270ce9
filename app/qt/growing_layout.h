#pragma once
// The window's layout. At the size of the reference layout every widget stands exactly in its place;
// when its container is larger, each edge of a widget moves by a set share of the extra width or
// height, so the extra room goes to the panes and the controls around them follow. A container is
// never smaller than the reference (the window scrolls it instead).
#include <QObject>
#include <QRect>

#include <vector>

class QWidget;

namespace kvlin {

// The share of the extra width (left and right edge) and of the extra height (top and bottom edge) by
// which each edge of a widget moves: 0 keeps an edge where the reference layout has it, 1 moves it as
// far as the container's right (bottom) edge moves.
struct Growth {
    double left = 0, right = 0, top = 0, bottom = 0;
};

class GrowingLayout : public QObject {
    Q_OBJECT

public:
    // Lays out the widgets of `container` whenever it is resized; `reference` is its size in the
    // reference layout.
    GrowingLayout(QWidget& container, QSize reference);

    QSize reference() const { return reference_; }
    // Puts a widget in its place for the container's present size, and again after every resize. A
    // widget placed again takes its new place.
    void place(QWidget* widget, const QRect& reference, Growth growth);
    // Where a widget stands in the reference layout (an empty rectangle when it was never placed).
    QRect referenceOf(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QWidget* widget;
        QRect reference;
        Growth growth;
    };
    void apply(const Item& item) const;

    QWidget& container_;
    QSize reference_;
    std::vector<Item> items_;
};

// A column of a GrowingLayout, built top to bottom: rows of widgets at fixed heights and one row (the
// column's pane) that takes the height the other rows leave down to the column's bottom, and all the
// height the container gains; the rows under it move down with the container's bottom edge. The
// column takes a share of the width the container gains. A row added anywhere is one more `row` and
// `put`: the pane gives it the room.
class LayoutColumn {
public:
    // How a widget follows the column's width: kept at its left, stretched with the column, kept at
    // the column's right edge, or moved and stretched in proportion (widgets side by side).
    enum class Across { Left, Stretch, Right, Share };

    // The column stands at `x`, `width` wide, from `top` to `bottom` of the reference layout, and takes
    // the part from `firstShare` to `lastShare` of the width the container gains.
    LayoutColumn(GrowingLayout& layout, int x, int width, double firstShare, double lastShare, int top,
                 int bottom);

    int width() const { return width_; }
    // Starts the next row, `height` high and `gap` below the row before it.
    void row(int height, int gap);
    // Starts the row that takes the height the others leave; there is one in a column.
    void stretchRow(int gap);
    // A widget in the current row, `x` from the column's left edge and `width` wide, as high as the
    // row, or at `y` in the row and `height` high.
    template <class W> W* put(W* widget, int x, int width, Across across = Across::Stretch) {
        add(widget, QRect(x, 0, width, -1), across);
        return widget;
    }
    template <class W> W* put(W* widget, const QRect& inRow, Across across) {
        add(widget, inRow, across);
        return widget;
    }
    // Places the rows: the pane's row gets the height the others leave.
    void finish();

private:
    struct Row {
        int gap;
        int height; // of the stretch row: worked out by finish
    };
    struct Cell {
        QWidget* widget;
        std::size_t row;
        QRect inRow; // height -1: the row's
        Across across;
    };
    void add(QWidget* widget, const QRect& inRow, Across across);
    // The share of the extra width by which a point `x` of the column moves.
    double shareAt(double part) const { return firstShare_ + part * (lastShare_ - firstShare_); }

    GrowingLayout& layout_;
    int x_, width_;
    double firstShare_, lastShare_;
    int top_, bottom_;
    std::vector<Row> rows_;
    std::vector<Cell> cells_;
    std::size_t stretchRow_ = static_cast<std::size_t>(-1);
};

} // namespace kvlin
