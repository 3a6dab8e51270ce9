#include "app/recording_screen.h"

namespace kvlin {

std::vector<std::string> RecordingScreen::takeTranscript() {
    std::vector<std::string> taken;
    taken.swap(transcript);
    return taken;
}

void RecordingScreen::record(std::string entry) {
    transcript.push_back(entry);
    if (onRecord)
        onRecord(entry);
}

void RecordingScreen::showMessage(std::string_view text) {
    messages.emplace_back(text);
    record("message: " + std::string(text));
}

void RecordingScreen::showError(std::string_view text) {
    messages.push_back("error: " + std::string(text));
    record(messages.back());
}

Answer RecordingScreen::nextAnswer(std::string_view text, std::string_view caption, bool cancelOffered) {
    const std::string question = "question " + std::string(caption) + ": " + std::string(text);
    Answer answer = cancelOffered ? Answer::Cancel : Answer::No;
    if (answers.empty()) {
        if (onUnanswered)
            onUnanswered("question", text);
        unanswered.push_back(question);
    } else if (answers.front().answer == Answer::Cancel && !cancelOffered) {
        if (onUnanswered)
            onUnanswered("cancel", text);
        unanswered.push_back(question);
        answers.pop_front();
    } else {
        answer = answers.front().answer;
        answers.pop_front();
    }
    questions.push_back(std::string(caption) + ": " + std::string(text));
    record(question + (answer == Answer::Yes ? " -> yes" : answer == Answer::No ? " -> no" : " -> cancel"));
    return answer;
}

bool RecordingScreen::askYesNo(std::string_view text, std::string_view caption) {
    return nextAnswer(text, caption, false) == Answer::Yes;
}

Answer RecordingScreen::askYesNoCancel(std::string_view text, std::string_view caption) {
    return nextAnswer(text, caption, true);
}

std::optional<std::string> RecordingScreen::nextChoice(std::string_view kind, std::string_view title) {
    const std::string what = std::string(kind) + " " + std::string(title);
    std::optional<std::string> chosen;
    if (dialogs.empty()) {
        if (onUnanswered)
            onUnanswered("dialog", title);
        unanswered.push_back(what);
    } else {
        chosen = dialogs.front();
        dialogs.pop_front();
    }
    record(what + " -> " + chosen.value_or("cancel"));
    return chosen;
}

std::optional<std::string> RecordingScreen::chooseDirectory(std::string_view title, std::string_view) {
    return nextChoice("choose-directory", title);
}

std::optional<std::string> RecordingScreen::askForFile(std::string_view title, std::string_view, int,
                                                       std::string_view) {
    return nextChoice("open-file", title);
}

void RecordingScreen::focusCommand(CommandId id) {
    record("focus " + std::string(InfoOf(id).name));
    if (onFocus)
        onFocus(id);
}

} // namespace kvlin
