#include "tests/window/support/modal_watch.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QTest>

namespace kvlin::test {

ModalWatch::ModalWatch(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
}

void ModalWatch::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    timer_.stop(); // before waiting, which runs the event loop and with it this timer
    if (!QTest::qWaitForWindowActive(modal))
        qWarning("the modal %s did not become active", modal->metaObject()->className());
    QPointer<QWidget> guard(modal);
    act_(modal);
    acted_ = true;
    if (guard && guard->isVisible()) {
        qWarning("the modal %s was left open: closed", modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void SaveScreenshot(QWidget* widget, const char* name) {
    const QString directory = qEnvironmentVariable("KVLIN_SCREENSHOT_DIR");
    if (!directory.isEmpty())
        widget->grab().save(QDir(directory).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
}

} // namespace kvlin::test
