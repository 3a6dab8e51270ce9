#include "app/qt/command_button.h"

#include <QKeyEvent>

namespace kvlin {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) // a held key presses once
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace kvlin
