#pragma once
// The screen operations of the commands on Qt: message boxes, the yes/no question, the directory
// chooser and the open-file dialog, all modal over the window.
#include "app/screen.h"

#include <functional>

class QWidget;

namespace kvlin {

class QtScreen : public Screen {
public:
    // `focus` gives the keyboard focus to a command's button.
    QtScreen(QWidget* window, std::function<void(CommandId)> focus);

    void showMessage(std::string_view text) override;
    void showError(std::string_view text) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;
    Answer askYesNoCancel(std::string_view text, std::string_view caption) override;
    std::optional<std::string> chooseDirectory(std::string_view title,
                                               std::string_view initialDirectory) override;
    std::optional<std::string> askForFile(std::string_view title, std::string_view filter, int filterIndex,
                                          std::string_view initialDirectory) override;
    void focusCommand(CommandId id) override;

private:
    QWidget* window_;
    std::function<void(CommandId)> focus_;
};

} // namespace kvlin
