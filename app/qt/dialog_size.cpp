#include "app/qt/dialog_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kvlin {

namespace {

QSize FreeArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

} // namespace

void SizeDialogForScreen(QWidget& dialog, const QWidget* window, double share) {
    const QSize room = FreeArea(window);
    if (!room.isEmpty())
        dialog.resize((room * share).expandedTo(dialog.sizeHint()).boundedTo(room));
}

void WidenDialogForScreen(QWidget& dialog, const QWidget* window, double share) {
    const QSize room = FreeArea(window);
    if (room.isEmpty())
        return;
    const QSize wanted(static_cast<int>(room.width() * share), dialog.sizeHint().height());
    dialog.resize(wanted.expandedTo(dialog.sizeHint()).boundedTo(room));
}

} // namespace kvlin
