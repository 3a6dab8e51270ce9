#pragma once
// A command's button. Enter and Return press it when it has the keyboard focus, as Space does: the
// window is no dialog, so a plain button would let them pass.
#include <QPushButton>

namespace kvlin {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kvlin
