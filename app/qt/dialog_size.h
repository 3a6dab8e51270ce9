#pragma once
// The size Qt's dialogs open at. Qt's own sizes are made for small screens (a file dialog of 636 x 412
// on any screen): the file dialogs and the print preview open at two thirds of the free area of the
// window's screen, the print dialog, a short form, a third of its width wide. Never smaller than the
// dialog asks for, nor larger than the screen.
class QWidget;

namespace kvlin {

void SizeDialogForScreen(QWidget& dialog, const QWidget* window, double share = 2.0 / 3.0);
// Only the width: the height the dialog asks for.
void WidenDialogForScreen(QWidget& dialog, const QWidget* window, double share = 1.0 / 3.0);

} // namespace kvlin
