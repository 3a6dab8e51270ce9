#pragma once
// Qt's file dialog as the window opens it: Qt's own (not the desktop's, whose texts would not be
// Russian), at a size for the screen, the names of file types and the files' sizes and dates in
// Russian whatever the system's language, and its list's columns as wide as what they hold, the file
// name taking the rest of the width.
class QFileDialog;
class QWidget;

namespace kvlin {

class FileTypeNames;

// `types` must outlive the dialog: the dialog asks it from a thread of its own.
void SetUpFileDialog(QFileDialog& dialog, const QWidget* window, FileTypeNames& types);

} // namespace kvlin
