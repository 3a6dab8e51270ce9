#include "app/qt/qt_screen.h"

#include "app/qt/file_dialog_setup.h"
#include "app/qt/file_filter.h"
#include "app/qt/file_type_names.h"
#include "reports/program_identity.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kvlin {

namespace {

// Commands break their texts with CR LF; Qt wants LF.
QString BoxText(std::string_view text) {
    QString result = QString::fromUtf8(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// Paths as the file system spells them (the bytes of the name, whatever they are).
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

void ShowBox(QWidget* window, QMessageBox::Icon icon, std::string_view text) {
    QMessageBox box(icon, QString::fromUtf8(kProgramName), BoxText(text), QMessageBox::NoButton, window);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

QtScreen::QtScreen(QWidget* window, std::function<void(CommandId)> focus)
    : window_(window), focus_(std::move(focus)) {}

void QtScreen::showMessage(std::string_view text) { ShowBox(window_, QMessageBox::Information, text); }

void QtScreen::showError(std::string_view text) { ShowBox(window_, QMessageBox::Warning, text); }

bool QtScreen::askYesNo(std::string_view text, std::string_view caption) {
    // Qt's own Yes and No, in Russian once Qt's translations are loaded (SetUpApplication).
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, window_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Answer QtScreen::askYesNoCancel(std::string_view text, std::string_view caption) {
    // Qt's own buttons, as in askYesNo; Escape and closing the box are Cancel.
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<std::string> QtScreen::chooseDirectory(std::string_view title,
                                                     std::string_view initialDirectory) {
    // Qt's own dialog always offers a button that creates a directory.
    FileTypeNames types; // outlives the dialog, which asks it from a thread of its own
    QFileDialog dialog(window_, QString::fromUtf8(title),
                       QFile::decodeName(std::string(initialDirectory).c_str()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    SetUpFileDialog(dialog, window_, types);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return LocalPath(dialog.selectedFiles().front());
}

std::optional<std::string> QtScreen::askForFile(std::string_view title, std::string_view filter,
                                                int filterIndex, std::string_view initialDirectory) {
    const QStringList filters = QtNameFilters(filter);
    FileTypeNames types; // outlives the dialog
    QFileDialog dialog(window_, QString::fromUtf8(title),
                       QFile::decodeName(std::string(initialDirectory).c_str()));
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpFileDialog(dialog, window_, types);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return LocalPath(dialog.selectedFiles().front());
}

void QtScreen::focusCommand(CommandId id) { focus_(id); }

} // namespace kvlin
