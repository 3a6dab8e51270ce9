#pragma once
// The screen a window hands to its commands: before any box or dialog a command opens, the window is
// put in step with the model (buttons, fields, panes, status line), so the user sees what the command
// has done so far; then the operation goes to the screen that shows it (Qt's, or a test's script).
#include "app/screen.h"

#include <functional>

namespace kvlin {

class ModelSyncedScreen : public Screen {
public:
    ModelSyncedScreen(Screen& shown, std::function<void()> sync) : shown_(shown), sync_(std::move(sync)) {}

    void showMessage(std::string_view text) override {
        sync_();
        shown_.showMessage(text);
    }
    void showError(std::string_view text) override {
        sync_();
        shown_.showError(text);
    }
    bool askYesNo(std::string_view text, std::string_view caption) override {
        sync_();
        return shown_.askYesNo(text, caption);
    }
    Answer askYesNoCancel(std::string_view text, std::string_view caption) override {
        sync_();
        return shown_.askYesNoCancel(text, caption);
    }
    std::optional<std::string> chooseDirectory(std::string_view title,
                                               std::string_view initialDirectory) override {
        sync_();
        return shown_.chooseDirectory(title, initialDirectory);
    }
    std::optional<std::string> askForFile(std::string_view title, std::string_view filter, int filterIndex,
                                          std::string_view initialDirectory) override {
        sync_();
        return shown_.askForFile(title, filter, filterIndex, initialDirectory);
    }
    // A button takes the focus only once it is enabled, so the window is synced first here too.
    void focusCommand(CommandId id) override {
        sync_();
        shown_.focusCommand(id);
    }

private:
    Screen& shown_;
    std::function<void()> sync_;
};

} // namespace kvlin
