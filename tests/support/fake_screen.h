#pragma once
// A screen for command tests: records what the commands show and answers from queues, like the
// headless runner but inspectable.
#include "app/command_layer.h"
#include "app/screen.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kvlin::test {

class FakeScreen : public Screen {
public:
    std::vector<std::string> messages; // every message and error, in order ("error: " marks errors)
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::deque<Answer> threeWayAnswers; // for questions that offer Cancel too
    std::deque<std::optional<std::string>> dialogs;
    // Called with every message while its box would be open, to change the world behind the command.
    std::function<void(std::string_view)> onMessage;

    void showMessage(std::string_view text) override {
        messages.emplace_back(text);
        if (onMessage)
            onMessage(text);
    }
    void showError(std::string_view text) override { messages.push_back("error: " + std::string(text)); }
    bool askYesNo(std::string_view text, std::string_view caption) override {
        questions.push_back(std::string(caption) + ": " + std::string(text));
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Answer askYesNoCancel(std::string_view text, std::string_view caption) override {
        questions.push_back(std::string(caption) + ": " + std::string(text));
        if (threeWayAnswers.empty()) {
            ADD_FAILURE() << "unexpected question " << text;
            return Answer::Cancel;
        }
        const Answer answer = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> chooseDirectory(std::string_view, std::string_view) override { return next(); }
    std::optional<std::string> askForFile(std::string_view, std::string_view, int,
                                          std::string_view) override {
        return next();
    }
    void focusCommand(CommandId) override {}

private:
    std::optional<std::string> next() {
        if (dialogs.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return std::nullopt;
        }
        auto chosen = dialogs.front();
        dialogs.pop_front();
        return chosen;
    }
};

// A workbench on a fake screen with its command layer.
struct Bench {
    FakeScreen screen;
    Workbench w{screen};
    CommandLayer layer{w};

    bool press(CommandId id) { return layer.press(id); }
    // Makes the current directory the working directory, as a first ReadCatalogue would, and forgets
    // the session message that shows.
    void chooseCurrentDirectory();
    // The sample job, already normalised, in the current directory, chosen as the working directory.
    void enterSampleJob();
    std::vector<std::string> availableNames() const {
        std::vector<std::string> names;
        for (const CommandInfo& c : AllCommands())
            if (w.model.available(c.id))
                names.emplace_back(c.name);
        return names;
    }
};

} // namespace kvlin::test
