#include "app/qt/editable_pane.h"

#include "app/qt/pane_view.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace kvlin {

EditablePane::EditablePane(Pane& pane, QWidget* parent)
    : QStackedWidget(parent), pane_(pane), view_(new PaneView(pane, this)), editor_(new QPlainTextEdit(this)),
      editorRevision_(pane.revision() - 1) {
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addWidget(view_);
    addWidget(editor_);
    refresh();
}

bool EditablePane::editing() const { return currentWidget() == editor_; }

void EditablePane::refresh() {
    if (pane_.readOnly()) {
        view_->refresh();
        if (editing()) {
            const bool hadFocus = editor_->hasFocus();
            setCurrentWidget(view_);
            if (hadFocus)
                view_->setFocus(Qt::OtherFocusReason);
            editor_->clear(); // the next editing loads the statement afresh
            editorRevision_ = pane_.revision() - 1;
        }
        return;
    }
    if (editorRevision_ != pane_.revision()) {
        editor_->setPlainText(
            QString::fromUtf8(pane_.text().data(), static_cast<qsizetype>(pane_.text().size())));
        editor_->document()->setModified(false);
        editorRevision_ = pane_.revision();
    }
    if (!editing()) {
        const bool hadFocus = view_->hasFocus();
        setCurrentWidget(editor_);
        if (hadFocus)
            editor_->setFocus(Qt::OtherFocusReason);
    }
}

void EditablePane::takeEdits() {
    if (pane_.readOnly() || !editing() || !editor_->document()->isModified())
        return;
    // The raw text keeps every character as typed; only the block separators become line ends.
    QString text = editor_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    pane_.setText(text.toStdString());
    editor_->document()->setModified(false);
    editorRevision_ = pane_.revision();
}

} // namespace kvlin
