#pragma once
// A read-only pane of the window. It draws the lines in view straight from the model's pane, so a
// listing of a million lines costs the window nothing until it is scrolled: no copy of the text and
// nothing per line. Lines are not wrapped; the vertical scroll bar moves by lines, the horizontal one
// by pixels up to the widest line. Whole lines are selected with the mouse and copied with Ctrl+C,
// and the selection stays visible when the focus moves elsewhere. The pane that has the keyboard focus
// says so as a field does: its frame, and the edge inside it, in the highlight colour.
#include "app/pane.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvlin {

class PaneView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // `pane` outlives the view.
    explicit PaneView(const Pane& pane, QWidget* parent = nullptr);

    // Takes in the pane's changes: when its revision moved, the view measures it again, drops the
    // selection, goes back to the first line (or to the lines the pane asks to reveal) and redraws;
    // otherwise nothing happens.
    void refresh();
    std::uint64_t shownRevision() const { return shownRevision_; }

    // The space between the frame and the text, left and above.
    void setTextMargin(int margin);

    // The text as the view shows it: every line followed by '\n'.
    QString text() const;
    // The widest line, in character cells (a tab reaches the next multiple of eight).
    int widestLineCells() const { return widestCells_; }

    bool hasSelection() const { return hasSelection_; }
    std::size_t selectionFirst() const;
    std::size_t selectionLast() const;
    // Selects the lines from `anchor` to `current` (either order), showing `current`.
    void selectLines(std::size_t anchor, std::size_t current);
    void selectAll();
    void clearSelection();
    // The selected lines, each followed by '\n'; empty without a selection.
    QString selectedText() const;
    void copy() const;

    std::size_t firstVisibleLine() const;
    // Lines that fit the viewport whole.
    int visibleLineCount() const;
    int lineHeight() const { return lineHeight_; }
    // Where a line stands in the viewport (whether in view or not) and where its first character does.
    QRect lineRect(std::size_t line) const;
    // The line under a point of the viewport, limited to the lines there are (the pane must not be empty).
    std::size_t lineAt(QPoint point) const;
    void scrollToLine(std::size_t line);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void measureFont();
    void measureWidestLine();
    void updateScrollBars();
    void dragTo(QPoint point);

    const Pane& pane_;
    std::uint64_t shownRevision_;
    int margin_ = 0;
    int lineHeight_ = 1;
    int ascent_ = 0;
    qreal cellWidth_ = 1;
    int widestCells_ = 0;
    int widestPixels_ = 0;

    bool hasSelection_ = false;
    std::size_t anchor_ = 0;  // where the selection began
    std::size_t current_ = 0; // where it ends now
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer dragScroll_; // keeps a selection growing while the mouse is held beyond the viewport
};

// A line of a pane as shown: UTF-8 decoded, tabs widened with blanks to the next multiple of eight
// characters.
QString ShownLine(std::string_view line);

} // namespace kvlin
