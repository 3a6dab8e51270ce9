#include "app/qt/editable_pane.h"

#include "app/qt/pane_view.h"

#include <QPlainTextEdit>
#include <QStringList>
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
        shownLines_.clear();
        QString text;
        for (std::size_t i = 0; i < pane_.fileLineCount(); ++i) {
            const std::string_view bytes = pane_.line(i);
            const QString shown = QString::fromUtf8(bytes);
            shownLines_[shown].bytes.emplace_back(bytes);
            text.append(shown).append(u'\n');
        }
        editor_->setPlainText(text);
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
    for (ShownLine& line : shownLines_)
        line.next = 0;
    std::string bytes;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            bytes.push_back('\n');
        bytes.append(bytesOf(lines[i]));
    }
    pane_.setText(bytes);
    editor_->document()->setModified(false);
    editorRevision_ = pane_.revision();
}

std::string EditablePane::bytesOf(const QString& shown) {
    const auto found = shownLines_.find(shown);
    if (found == shownLines_.end())
        return shown.toStdString(); // typed or changed: UTF-8
    ShownLine& line = found.value();
    const std::string& bytes = line.bytes[line.next];
    if (line.next + 1 < line.bytes.size())
        ++line.next;
    return bytes;
}

} // namespace kvlin
