// Keys that press the window's commands from anywhere in it: F9 computes, as "ВЫЧИСЛИТЬ в файл
// Kvlin.txt" does when it is available. The captions stay as they are (no underlined letters); a
// button's tooltip names its key. The printing keys are the document buttons' (document_actions.cpp).
#include "app/qt/tf_main.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace kvlin {

void TfMain::addKeys() {
    QPushButton* compute = button(CommandId::ComputeTraverse);
    compute->setToolTip(QString::fromUtf8("Вычисление координат (F9)"));
    auto* key = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // A key does what a click does, and nothing where a click could not press the button.
    connect(key, &QShortcut::activated, compute, &QPushButton::click);
}

} // namespace kvlin
