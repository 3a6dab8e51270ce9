#pragma once
// A screen without a window, for the headless runner, the tests and the benchmarks: it answers the
// commands' questions and dialogs from queues and records everything they show, in the words of the
// runner's transcript.
#include "app/screen.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvlin {

// A queued answer to a question: yes or no (a plain bool), or cancel where the question offers it.
struct QueuedAnswer {
    QueuedAnswer(bool yes) : answer(yes ? Answer::Yes : Answer::No) {}
    QueuedAnswer(Answer answer) : answer(answer) {}
    Answer answer;
};

class RecordingScreen : public Screen {
public:
    // Everything in order, texts with their CR LF: "message: TEXT", "error: TEXT",
    // "question CAPTION: TEXT -> yes|no|cancel", "choose-directory TITLE -> PATH|cancel",
    // "open-file TITLE -> PATH|cancel", "focus NAME".
    std::vector<std::string> transcript;
    // The message boxes alone: a message's text, an error's as "error: TEXT".
    std::vector<std::string> messages;
    // The questions alone, as "CAPTION: TEXT".
    std::vector<std::string> questions;
    // Questions and dialogs that found nothing queued, as their transcript entry without the answer.
    std::vector<std::string> unanswered;

    // The answers, taken in order: yes, no, or cancel for a question that offers it; a path or nothing
    // (cancel) for the directory chooser and the open-file dialog alike.
    std::deque<QueuedAnswer> answers;
    std::deque<std::optional<std::string>> dialogs;
    void answer(QueuedAnswer answer) { answers.push_back(answer); }
    void choose(std::string path) { dialogs.emplace_back(std::move(path)); }
    void cancel() { dialogs.emplace_back(std::nullopt); }
    bool scriptUsedUp() const { return answers.empty() && dialogs.empty(); }
    // The transcript so far, leaving it empty.
    std::vector<std::string> takeTranscript();

    // Called with each transcript entry as it is recorded, while the command waits: the runner prints
    // it, a test may look at the window or change the files behind the command then.
    std::function<void(const std::string& entry)> onRecord;
    // Called when a question ("question") or dialog ("dialog") finds nothing queued, or a yes/no
    // question finds Cancel queued ("cancel"), with its text or title, before anything is recorded.
    // When it returns, the question is answered No (Cancel where offered) and the dialog cancelled;
    // what it throws goes through the command (the runner stops its script so).
    std::function<void(std::string_view kind, std::string_view text)> onUnanswered;
    // Where the keyboard focus goes: a window test points this at the window's buttons.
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
    Answer nextAnswer(std::string_view text, std::string_view caption, bool cancelOffered);
    std::optional<std::string> nextChoice(std::string_view kind, std::string_view title);
};

} // namespace kvlin
