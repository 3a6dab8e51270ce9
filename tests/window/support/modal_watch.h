#pragma once
// Acting on the modal box or dialog a window test opens. The modal is handed to `act` once it is up and
// active, the state in which the user meets it (its first field has the keyboard focus), so a test sees
// the same dialog whatever the order of the tests and the load of the machine. A modal that `act` left
// open (a failed check) is closed, so the test never hangs on it, and a watch ends with the scope that
// set it, so that it never acts on a later test's modal.
#include <QTimer>

#include <functional>

class QWidget;

namespace kvlin::test {

class ModalWatch {
public:
    // Watches for the next modal; the caller then opens it and waits.
    explicit ModalWatch(std::function<void(QWidget*)> act);
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Whether a modal came up and `act` ran on it.
    bool acted() const { return acted_; }

private:
    void look();

    QTimer timer_;
    std::function<void(QWidget*)> act_;
    bool acted_ = false;
};

// Saves a picture of a widget (a dialog, a box) as NAME.png in $KVLIN_SCREENSHOT_DIR, when that is set.
void SaveScreenshot(QWidget* widget, const char* name);

} // namespace kvlin::test
