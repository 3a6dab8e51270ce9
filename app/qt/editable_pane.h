#pragma once
// The statement pane: while the pane is read-only it is a PaneView; while the user edits the statement
// it is a text editor, loaded with the statement's lines when editing begins (a statement is short);
// the lines only the pane shows stay out of it. The user's edits reach the model only through
// takeEdits, and a line the user left as it was goes back with its own bytes, whatever their encoding.
#include "app/pane.h"

#include <QHash>
#include <QStackedWidget>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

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
    // The pane's lines as the editor shows them, each with the bytes it stands for. Lines that show
    // alike (two lines of another encoding may) give back their bytes in the order they came.
    struct ShownLine {
        std::vector<std::string> bytes;
        std::size_t next = 0;
    };
    std::string bytesOf(const QString& shown);

    Pane& pane_;
    PaneView* view_;
    QPlainTextEdit* editor_;
    std::uint64_t editorRevision_;
    QHash<QString, ShownLine> shownLines_;
};

} // namespace kvlin
