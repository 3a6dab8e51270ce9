#include "tests/window/support/scripted_screen.h"

namespace kvlin::test {

std::vector<std::string> ScriptedScreen::takeTranscript() {
    std::vector<std::string> taken;
    taken.swap(transcript);
    return taken;
}

void ScriptedScreen::record(std::string entry) {
    transcript.push_back(entry);
    if (onShown)
        onShown(entry);
}

void ScriptedScreen::showMessage(std::string_view text) { record("message: " + std::string(text)); }

void ScriptedScreen::showError(std::string_view text) { record("error: " + std::string(text)); }

Answer ScriptedScreen::nextAnswer(const std::string& question, Answer unansweredAs) {
    Answer answer = unansweredAs;
    if (answers_.empty()) {
        unanswered.push_back(question);
    } else {
        answer = answers_.front();
        answers_.pop_front();
    }
    record(question + (answer == Answer::Yes ? " -> yes" : answer == Answer::No ? " -> no" : " -> cancel"));
    return answer;
}

bool ScriptedScreen::askYesNo(std::string_view text, std::string_view caption) {
    return nextAnswer("question " + std::string(caption) + ": " + std::string(text), Answer::No) ==
           Answer::Yes;
}

Answer ScriptedScreen::askYesNoCancel(std::string_view text, std::string_view caption) {
    return nextAnswer("question " + std::string(caption) + ": " + std::string(text), Answer::Cancel);
}

std::optional<std::string> ScriptedScreen::nextChoice(const std::string& what) {
    std::optional<std::string> chosen;
    if (choices_.empty()) {
        unanswered.push_back(what);
    } else {
        chosen = choices_.front();
        choices_.pop_front();
    }
    record(what + " -> " + chosen.value_or("cancel"));
    return chosen;
}

std::optional<std::string> ScriptedScreen::chooseDirectory(std::string_view title, std::string_view) {
    return nextChoice("choose-directory " + std::string(title));
}

std::optional<std::string> ScriptedScreen::askForFile(std::string_view title, std::string_view, int,
                                                      std::string_view) {
    return nextChoice("open-file " + std::string(title));
}

void ScriptedScreen::focusCommand(CommandId id) {
    record("focus " + std::string(InfoOf(id).name));
    if (onFocus)
        onFocus(id);
}

} // namespace kvlin::test
