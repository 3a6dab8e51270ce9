#include "app/qt/status_line.h"

#include <QEvent>

#include <algorithm>

namespace kvlin {

namespace {

bool Shown(const QWidget* field) { return field && !field->isHidden(); }

} // namespace

StatusLine::StatusLine(QWidget* parent) : ElidedLabel(Qt::ElideMiddle, parent) {}

void StatusLine::setFields(QWidget* verdict, QWidget* progress) {
    verdict_ = verdict;
    progress_ = progress;
    for (QWidget* field : {verdict_, progress_})
        field->installEventFilter(this);
    placeFields();
}

void StatusLine::placeFields() {
    const int w = width(), h = height();
    const int progressWidth = Shown(progress_) ? std::min(kProgressWidth, w * 2 / 5) : 0;
    const int rest = w - progressWidth;
    if (progress_)
        progress_->setGeometry(rest, 0, progressWidth, h);
    if (verdict_)
        verdict_->setGeometry(rest / 2, 0, rest - rest / 2, h);
    update();
}

int StatusLine::fieldsStart() const {
    int start = width();
    for (const QWidget* field : {verdict_, progress_})
        if (Shown(field))
            start = std::min(start, field->x());
    return start;
}

QRect StatusLine::textRect() const {
    QRect room = ElidedLabel::textRect();
    room.setRight(std::min(room.right(), fieldsStart() - 1 - std::max(indent(), 0)));
    return room;
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    ElidedLabel::resizeEvent(event);
    placeFields();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == verdict_ || watched == progress_) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeFields();
    return ElidedLabel::eventFilter(watched, event);
}

} // namespace kvlin
