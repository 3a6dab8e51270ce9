#include "app/qt/elided_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kvlin {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
}

QRect ElidedLabel::textRect() const {
    const int margin = std::max(indent(), 0);
    return contentsRect().adjusted(margin, 0, -margin, 0);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), mode_, std::max(textRect().width(), 0));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = textRect();
    const Qt::Alignment across = alignment() & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
    style()->drawItemText(&painter, room, int(across | Qt::AlignVCenter), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace kvlin
