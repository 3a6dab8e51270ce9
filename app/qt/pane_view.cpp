#include "app/qt/pane_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace kvlin {

namespace {

constexpr int kTabCells = 8;
constexpr int kDragScrollMs = 50;
constexpr int kHorizontalStepCells = 3; // an arrow key moves the text as far as in a text field
// Longer lines are measured and drawn cell by cell (the font is monospaced) and only where they are in
// view: shaping a line of megabytes, as a binary file can have, on every redraw would stall the window.
constexpr qsizetype kShapedCells = 2048;

// A menu entry with its shortcut, in Qt's own words (translated where Qt's translations are installed).
QString MenuText(const char* text, QKeySequence::StandardKey key) {
    return QCoreApplication::translate("QWidgetTextControl", text) + u'\t' +
           QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

QString ShownLine(std::string_view line) {
    QString shown = QString::fromUtf8(line);
    if (!shown.contains(u'\t'))
        return shown;
    QString widened;
    widened.reserve(shown.size() + kTabCells);
    for (QChar c : shown) {
        if (c != u'\t') {
            widened += c;
            continue;
        }
        do
            widened += u' ';
        while (widened.size() % kTabCells != 0);
    }
    return widened;
}

PaneView::PaneView(const Pane& pane, QWidget* parent)
    : QAbstractScrollArea(parent), pane_(pane), shownRevision_(pane.revision() - 1) {
    setFocusPolicy(Qt::WheelFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    measureFont();
    refresh();
}

void PaneView::refresh() {
    if (pane_.revision() == shownRevision_)
        return;
    shownRevision_ = pane_.revision();
    hasSelection_ = false;
    dragging_ = false;
    dragScroll_.stop();
    measureWidestLine();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    if (const auto first = pane_.revealedFrom(); first && *first < pane_.lineCount()) {
        // The end at the bottom, unless that would take the first revealed line out of view.
        const std::size_t page = static_cast<std::size_t>(visibleLineCount());
        const std::size_t end = pane_.lineCount();
        const std::size_t top = end - *first <= page ? (end > page ? end - page : 0) : *first;
        verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(top, INT_MAX)));
    }
    viewport()->update();
}

void PaneView::setTextMargin(int margin) {
    margin_ = margin;
    updateScrollBars();
    viewport()->update();
}

QString PaneView::text() const { return QString::fromUtf8(pane_.text()); }

void PaneView::measureFont() {
    const QFontMetrics metrics(font());
    lineHeight_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
    cellWidth_ = QFontMetricsF(font()).horizontalAdvance(u' ');
}

// Only a line longer in bytes than the widest so far, or one with a tab, can be wider in characters
// (a character takes one to four bytes), so most lines are passed over by their length alone, and the
// pane's runs of lines let whole runs be passed over without reading them.
void PaneView::measureWidestLine() {
    std::size_t widest = 0;
    widestCells_ = 0;
    pane_.forEachRun([&](const Pane::LineRun& run) {
        if (run.widestBytes <= static_cast<std::size_t>(widestCells_) && !run.hasTab)
            return;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            const std::string_view line = pane_.line(i);
            if (line.size() <= static_cast<std::size_t>(widestCells_) &&
                !(run.hasTab && line.find('\t') != std::string_view::npos))
                continue;
            const qsizetype cells = ShownLine(line).size();
            if (cells > widestCells_) {
                widestCells_ = static_cast<int>(std::min<qsizetype>(cells, INT_MAX / 64));
                widest = i;
            }
        }
    });
    const QString widestLine = widestCells_ > 0 ? ShownLine(pane_.line(widest)) : QString();
    widestPixels_ = widestLine.size() <= kShapedCells ? fontMetrics().horizontalAdvance(widestLine)
                                                      : qRound(widestLine.size() * cellWidth_);
}

void PaneView::updateScrollBars() {
    const int page = visibleLineCount();
    const int lines = static_cast<int>(std::min<std::size_t>(pane_.lineCount(), INT_MAX));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, lines - page));
    vertical->setPageStep(page);
    vertical->setSingleStep(1);
    const int width = viewport()->width();
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, 2 * margin_ + widestPixels_ - width));
    horizontal->setPageStep(width);
    horizontal->setSingleStep(kHorizontalStepCells * fontMetrics().horizontalAdvance(u' '));
}

std::size_t PaneView::firstVisibleLine() const {
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

int PaneView::visibleLineCount() const { return std::max(1, (viewport()->height() - margin_) / lineHeight_); }

QRect PaneView::lineRect(std::size_t line) const {
    const long long row = static_cast<long long>(line) - static_cast<long long>(firstVisibleLine());
    const long long y = margin_ + row * lineHeight_;
    return QRect(margin_ - horizontalScrollBar()->value(),
                 static_cast<int>(std::clamp<long long>(y, INT_MIN / 2, INT_MAX / 2)), widestPixels_,
                 lineHeight_);
}

std::size_t PaneView::lineAt(QPoint point) const {
    const int offset = point.y() - margin_;
    const long long row = offset >= 0 ? offset / lineHeight_ : -((-offset + lineHeight_ - 1) / lineHeight_);
    const long long line = static_cast<long long>(firstVisibleLine()) + row;
    const long long last = static_cast<long long>(pane_.lineCount()) - 1;
    return static_cast<std::size_t>(std::clamp<long long>(line, 0, std::max(0LL, last)));
}

void PaneView::scrollToLine(std::size_t line) {
    const std::size_t first = firstVisibleLine();
    const std::size_t page = static_cast<std::size_t>(visibleLineCount());
    if (line < first)
        verticalScrollBar()->setValue(static_cast<int>(line));
    else if (line >= first + page)
        verticalScrollBar()->setValue(static_cast<int>(line - page + 1));
}

std::size_t PaneView::selectionFirst() const { return std::min(anchor_, current_); }

std::size_t PaneView::selectionLast() const { return std::max(anchor_, current_); }

void PaneView::selectLines(std::size_t anchor, std::size_t current) {
    if (pane_.lineCount() == 0) {
        clearSelection();
        return;
    }
    const std::size_t last = pane_.lineCount() - 1;
    anchor_ = std::min(anchor, last);
    current_ = std::min(current, last);
    hasSelection_ = true;
    scrollToLine(current_);
    viewport()->update();
}

void PaneView::selectAll() {
    if (pane_.lineCount() == 0)
        return;
    anchor_ = 0;
    current_ = pane_.lineCount() - 1;
    hasSelection_ = true;
    viewport()->update();
}

void PaneView::clearSelection() {
    hasSelection_ = false;
    viewport()->update();
}

QString PaneView::selectedText() const {
    if (!hasSelection_ || selectionLast() >= pane_.lineCount())
        return {};
    std::string bytes;
    for (std::size_t i = selectionFirst(); i <= selectionLast(); ++i)
        bytes.append(pane_.line(i)).push_back('\n');
    return QString::fromUtf8(bytes);
}

void PaneView::copy() const {
    if (hasSelection_)
        QGuiApplication::clipboard()->setText(selectedText());
}

namespace {

// The outline of a field with the focus (as Fusion draws it).
QColor FocusOutline(const QPalette& colours) {
    return colours.color(QPalette::Active, QPalette::Highlight).darker(125);
}

} // namespace

bool PaneView::event(QEvent* event) {
    const bool done = QAbstractScrollArea::event(event);
    // The frame is drawn on the view itself; the viewport and the scroll bars lie inside it.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setPen(FocusOutline(palette()));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return done;
}

void PaneView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    update();
    viewport()->update();
}

void PaneView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    update();
    viewport()->update();
}

void PaneView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    // The selection keeps its colours when the focus is elsewhere.
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
    const QColor text = colours.color(QPalette::Text);
    const int x = margin_ - horizontalScrollBar()->value();
    const int width = viewport()->width();
    const std::size_t first = firstVisibleLine();
    const std::size_t count = pane_.lineCount();
    const QRect dirty = event->rect();
    int y = margin_;
    for (std::size_t line = first; line < count && y <= dirty.bottom(); ++line, y += lineHeight_) {
        if (y + lineHeight_ <= dirty.top())
            continue;
        const bool selected = hasSelection_ && line >= selectionFirst() && line <= selectionLast();
        if (selected)
            painter.fillRect(0, y, width, lineHeight_, highlight);
        painter.setPen(selected ? highlightedText : text);
        const QString shown = ShownLine(pane_.line(line));
        if (shown.size() <= kShapedCells) {
            painter.drawText(x, y + ascent_, shown);
            continue;
        }
        const qsizetype firstCell = std::clamp<qsizetype>(qFloor(-x / cellWidth_) - 1, 0, shown.size());
        const qsizetype cells = qCeil(width / cellWidth_) + 2;
        painter.drawText(QPointF(x + firstCell * cellWidth_, y + ascent_), shown.mid(firstCell, cells));
    }
    if (hasFocus()) { // the second line of the focus outline, inside the frame
        QColor inner = FocusOutline(colours);
        inner.setAlpha(110);
        painter.setPen(inner);
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void PaneView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PaneView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureFont();
        measureWidestLine();
        updateScrollBars();
        viewport()->update();
    }
}

void PaneView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event); // arrows, PageUp and PageDown
    }
}

void PaneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (pane_.lineCount() == 0)
        return;
    const std::size_t line = lineAt(event->position().toPoint());
    const bool extend = hasSelection_ && (event->modifiers() & Qt::ShiftModifier);
    selectLines(extend ? anchor_ : line, line);
    dragging_ = true;
    dragPoint_ = event->position().toPoint();
}

void PaneView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position().toPoint());
}

void PaneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    dragScroll_.stop();
}

// Above or below the viewport, the selection grows by the line next to it, and keeps growing while
// the mouse is held there.
void PaneView::dragTo(QPoint point) {
    dragPoint_ = point;
    const bool outside = point.y() < 0 || point.y() >= viewport()->height();
    if (outside && !dragScroll_.isActive())
        dragScroll_.start(kDragScrollMs, this);
    else if (!outside)
        dragScroll_.stop();
    const std::size_t first = firstVisibleLine();
    const std::size_t lastShown = first + static_cast<std::size_t>(visibleLineCount()) - 1;
    std::size_t line = lineAt(point);
    if (point.y() < 0 && first > 0)
        line = first - 1;
    else if (point.y() >= viewport()->height())
        line = std::min(lastShown + 1, pane_.lineCount() - 1);
    selectLines(anchor_, line);
}

void PaneView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != dragScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (dragging_)
        dragTo(dragPoint_);
    else
        dragScroll_.stop();
}

void PaneView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(MenuText("&Copy", QKeySequence::Copy), this, [this] { copy(); })
        ->setEnabled(hasSelection_);
    menu.addSeparator();
    menu.addAction(MenuText("Select All", QKeySequence::SelectAll), this, [this] { selectAll(); })
        ->setEnabled(pane_.lineCount() > 0);
    menu.exec(event->globalPos());
}

} // namespace kvlin
