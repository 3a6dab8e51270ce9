#pragma once
// A workbench for command tests on the recording screen, with its command layer. A question or dialog
// that finds no answer queued fails the test.
#include "app/command_layer.h"
#include "app/recording_screen.h"

#include <string>
#include <vector>

namespace kvlin::test {

struct CommandHarness {
    CommandHarness();

    RecordingScreen screen;
    Workbench w{screen};
    CommandLayer layer{w};

    bool press(CommandId id) { return layer.press(id); }
    // Makes the current directory the working directory, as a first ReadCatalogue would, and forgets
    // the session message that shows.
    void chooseCurrentDirectory();
    // The sample job, already normalised, in the current directory, chosen as the working directory.
    void enterSampleJob();
    // The available commands among the window's first twenty, as kvlin-run's "print available" lists
    // them (the added ones have tests of their own).
    std::vector<std::string> availableNames() const {
        std::vector<std::string> names;
        for (const CommandInfo& c : AllCommands())
            if (!c.added && w.model.available(c.id))
                names.emplace_back(c.name);
        return names;
    }
};

} // namespace kvlin::test
