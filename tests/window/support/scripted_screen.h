#pragma once
// A screen for window tests: answers the commands' questions and dialogs from a script and keeps a
// transcript of everything they showed, in the words of the headless runner.
#include "app/screen.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvlin::test {

class ScriptedScreen : public Screen {
public:
    // "message: TEXT", "error: TEXT", "question CAPTION: TEXT -> yes|no|cancel",
    // "choose-directory TITLE -> PATH|cancel", "open-file TITLE -> PATH|cancel", "focus NAME".
    // Texts keep their CR LF.
    std::vector<std::string> transcript;
    // Questions and dialogs that came with no answer queued (answered No, Cancel where offered, or
    // cancelled).
    std::vector<std::string> unanswered;

    void answer(bool yes) { answers_.push_back(yes ? Answer::Yes : Answer::No); }
    // For a question that offers Cancel too.
    void answer(Answer answer) { answers_.push_back(answer); }
    void choose(std::string path) { choices_.emplace_back(std::move(path)); }
    void cancel() { choices_.emplace_back(std::nullopt); }
    bool scriptUsedUp() const { return answers_.empty() && choices_.empty(); }
    // Takes the transcript so far, leaving it empty.
    std::vector<std::string> takeTranscript();

    // Called with every transcript entry as it happens, while the command waits: a test can look at
    // the window at that moment.
    std::function<void(const std::string&)> onShown;
    // Where the focus goes: a window test points this at the window's own buttons.
    std::function<void(CommandId)> onFocus;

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
    void record(std::string entry);
    std::optional<std::string> nextChoice(const std::string& what);

    Answer nextAnswer(const std::string& question, Answer unansweredAs);

    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> choices_;
};

} // namespace kvlin::test
