#pragma once
// The statement pane: while the pane is read-only it is a PaneView; while the user edits the statement
// it is a text editor, loaded with the statement when editing begins (a statement is short). The
// user's edits reach the model only through takeEdits.
#include "app/pane.h"

#include <QStackedWidget>

#include <cstdint>

class QPlainTextEdit;

namespace kvlin {

class PaneView;

class EditablePane : public QStackedWidget {
    Q_OBJECT

public:
    // `pane` outlives the widget.
    explicit EditablePane(Pane& pane, QWidget* parent = nullptr);

    PaneView* view() const { return view_; }
    QPlainTextEdit* editor() const { return editor_; }
    bool editing() const;

    // Shows the pane as the model has it: the view while it is read-only, else the editor, which is
    // loaded again only when the pane changed behind it.
    void refresh();
    // Puts the editor's text into the pane, when the user changed it.
    void takeEdits();

private:
    Pane& pane_;
    PaneView* view_;
    QPlainTextEdit* editor_;
    std::uint64_t editorRevision_;
};

} // namespace kvlin
