#pragma once
// What the program sets up in its application before the window opens; the window tests use the same,
// so that they see what the user sees.
class QApplication;

namespace kvlin {

// The widget style the window is laid out for (Fusion, the same on every desktop), and Qt's own texts
// (the file dialogs with the types of the files they list, the directory chooser, the standard buttons
// of the boxes, the panes' menus) in Russian like the rest of the window, whatever the system's
// language; and no settings file, which Qt's dialogs would otherwise keep between runs. False when Qt's
// Russian translations are not installed (Debian's package qt6-translations-l10n): Qt's texts then stay
// English.
bool SetUpApplication(QApplication& app);

} // namespace kvlin
