#pragma once
// Everything a command works with: the session values, the window model, the screen operations and
// the user's regional number rules. Files are opened by bare name in the current directory, which is
// the working directory once one is chosen.
#include "app/screen.h"
#include "app/session.h"
#include "app/window_model.h"
#include "core/text/numbers.h"
#include "core/traverse/traverse_observer.h"

#include <vector>

namespace kvlin {

struct Workbench {
    explicit Workbench(Screen& screen) : screen(screen) {}

    Session session;
    WindowModel model;
    Screen& screen;
    RegionalRules regional;
    // Observers of every ComputeTraverse, told after the command's own (listing, coordinates, pane):
    // a front end's progress display, a drawing, a typeset statement.
    std::vector<TraverseObserver*> traverseObservers;

    Pane& cataloguePane() { return model.pane(PaneId::Catalogue); }
    Pane& statementPane() { return model.pane(PaneId::Statement); }
    Pane& resultsPane() { return model.pane(PaneId::Results); }
    void enable(CommandId id) { model.setAvailable(id, true); }
    void disable(CommandId id) { model.setAvailable(id, false); }
    const std::string& field(FieldId id) const { return model.text(id); }
};

} // namespace kvlin
