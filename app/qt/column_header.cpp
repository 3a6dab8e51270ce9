#include "app/qt/column_header.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kvlin {

void ColumnHeader::lineUpWith(const QFont& paneFont, int textIndent, std::vector<int> columnStarts,
                              int lineCells) {
    cellWidth_ = QFontMetricsF(paneFont).horizontalAdvance(u' ');
    textIndent_ = textIndent;
    columnStarts_ = std::move(columnStarts);
    lineCells_ = lineCells;
    update();
}

std::vector<qreal> ColumnHeader::barPositions() const {
    std::vector<qreal> bars;
    for (int start : columnStarts_)
        bars.push_back(textIndent_ + (start + 0.5) * cellWidth_);
    return bars;
}

void ColumnHeader::paintEvent(QPaintEvent* event) {
    const QStringList parts = text().split(u'|');
    const std::vector<qreal> bars = barPositions();
    if (bars.empty() || parts.size() != static_cast<qsizetype>(bars.size()) + 1) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal height = contentsRect().height();
    const qreal top = contentsRect().top();
    const qreal bar = QFontMetricsF(font()).horizontalAdvance(u'|');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qreal left = i == 0 ? textIndent_ : bars[i - 1] + bar / 2;
        const qreal right = i < static_cast<qsizetype>(bars.size()) ? bars[i] - bar / 2
                                                                    : textIndent_ + lineCells_ * cellWidth_;
        painter.drawText(QRectF(left, top, right - left, height), Qt::AlignCenter, parts[i].trimmed());
        if (i < static_cast<qsizetype>(bars.size()))
            painter.drawText(QRectF(bars[i] - bar, top, 2 * bar, height), Qt::AlignCenter,
                             QStringLiteral("|"));
    }
}

} // namespace kvlin
