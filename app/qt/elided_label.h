#pragma once
// A one-line label that is never cut off mid-letter and never runs out of its place: a text longer than
// the room is drawn shortened with "…" (at its end, or in its middle where the end matters, as in a
// path). text() stays the whole text.
#include <QLabel>

namespace kvlin {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    ElidedLabel(Qt::TextElideMode mode, QWidget* parent);

    // The text as drawn now.
    QString shownText() const;

protected:
    // Where the text is drawn: the contents less the indent.
    virtual QRect textRect() const;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
};

} // namespace kvlin
