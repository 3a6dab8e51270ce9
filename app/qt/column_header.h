#pragma once
// The column header above a pane. Lined up with the pane's columns, it draws each bar in the middle of
// the character cell where a column of the pane starts, a cell the layout always leaves blank, and each
// part of the header centred between its bars: the header's text keeps its blanks, which were set for
// another font, but its bars stand between the columns they separate. Otherwise it is a plain label.
#include <QLabel>

#include <vector>

namespace kvlin {

class ColumnHeader : public QLabel {
    Q_OBJECT

public:
    ColumnHeader(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    // The pane's font and the indent of its text; the cells at which the pane's second and later
    // columns start, one for each bar of the header, and the cells of its whole line.
    void lineUpWith(const QFont& paneFont, int textIndent, std::vector<int> columnStarts, int lineCells);
    // Where the bars stand, from the header's left edge (empty when it is not lined up).
    std::vector<qreal> barPositions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal cellWidth_ = 0;
    int textIndent_ = 0;
    std::vector<int> columnStarts_;
    int lineCells_ = 0;
};

} // namespace kvlin
