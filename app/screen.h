#pragma once
// The screen operations a command may use; each front end (the Qt window, the headless runner)
// supplies them. All of them are modal: the command waits for the answer.
#include "app/command_id.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvlin {

enum class Answer { Yes, No, Cancel };

class Screen {
public:
    virtual ~Screen() = default;
    // A message box with one button. Texts may hold line breaks (CR LF).
    virtual void showMessage(std::string_view text) = 0;
    // The message box of an error caught at a command's boundary.
    virtual void showError(std::string_view text) = 0;
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;
    // A question with the buttons Yes, No and Cancel; closing the box is Cancel.
    virtual Answer askYesNoCancel(std::string_view text, std::string_view caption) = 0;
    // A directory chooser that lets the user create a directory; nothing when cancelled.
    virtual std::optional<std::string> chooseDirectory(std::string_view title,
                                                       std::string_view initialDirectory) = 0;
    // An open-file dialog; filter as "Description|patterns|Description|patterns", filterIndex 1-based.
    virtual std::optional<std::string> askForFile(std::string_view title, std::string_view filter,
                                                  int filterIndex, std::string_view initialDirectory) = 0;
    virtual void focusCommand(CommandId id) = 0;
};

} // namespace kvlin
