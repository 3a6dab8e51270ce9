#pragma once
// The status line at the bottom of the window: its own text on the left (the working directory, or a
// note of what the window has just done), and on the right the fields that show now and then, each in
// a place of its own: the blunder search's verdict on the right half, the progress of a long command at
// the right end (the verdict then moves left of it, into half of what remains). The own text is drawn
// only up to where the first field begins, shortened in its middle when it is longer, so that at any
// width nothing is printed over anything.
#include "app/qt/elided_label.h"

namespace kvlin {

class StatusLine : public ElidedLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent);

    // The fields, children of the line; they are placed whenever one is shown or hidden and whenever the
    // line is resized.
    void setFields(QWidget* verdict, QWidget* progress);
    // Where the line's own text is drawn.
    QRect textRect() const override;

    // The widest the progress gets.
    static constexpr int kProgressWidth = 520;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFields();
    // The x where the fields begin: the end of the line's own room.
    int fieldsStart() const;

    QWidget* verdict_ = nullptr;
    QWidget* progress_ = nullptr;
};

} // namespace kvlin
