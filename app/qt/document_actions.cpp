#include "app/qt/document_actions.h"

#include "app/command_layer.h"
#include "app/paint/document_exports.h"
#include "app/paint/document_painting.h"
#include "app/qt/progress_display.h"
#include "app/qt/sketch_view.h"
#include "app/qt/tf_main.h"
#include "app/sign_off_form.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>

namespace kvlin {

namespace {

constexpr const char* kPrintOutOfTolerance =
    "Невязки не в допуске: ведомость помечена «НЕ В ДОПУСКЕ — координаты не утверждаются». Печатать её?";

// The preview paints every page before it shows one: for a statement of more rows than this it asks.
constexpr long long kLargeStatementRows = 20000; // some 500 pages

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// "PDF (*.pdf)" -> "pdf"
QString SuffixOf(const QString& filter) {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The progress of a long document at the right end of the status line, page by page, while it is made.
class ShownProgress {
public:
    ShownProgress(ProgressDisplay& progress, const char* caption) : progress_(progress) {
        progress_.workBegins(QString::fromUtf8(caption));
    }
    ~ShownProgress() { progress_.workEnds(); }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;

private:
    ProgressDisplay& progress_;
};

void UseA4Landscape(QPrinter& printer) {
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
}

} // namespace

DocumentActions::DocumentActions(TfMain& window, const ComputationRecord& record, SketchView& sketch)
    : QObject(&window), window_(window), record_(record), sketch_(sketch) {
    buttons_ = new QWidget;
    buttons_->setObjectName(QStringLiteral("documentButtons"));
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 1, 2, 1);
    row->setSpacing(2);
    addButton("fitSketch", "Вписать схему", &DocumentActions::fitSketch);
    addButton("printPreview", "Просмотр печати…", &DocumentActions::printPreview);
    addButton("printStatement", "Печать…", &DocumentActions::print);
    addButton("saveStatement", "Ведомость в PDF…", &DocumentActions::saveStatement);
    addButton("saveSketch", "Схема в PDF…", &DocumentActions::saveSketch);
    refresh();
}

QToolButton* DocumentActions::addButton(const char* name, const char* caption,
                                        void (DocumentActions::*action)()) {
    auto* button = new QToolButton(buttons_);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setAutoRaise(false);
    buttons_->layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, action);
    needComputation_.push_back(button);
    return button;
}

void DocumentActions::refresh() {
    for (QToolButton* button : needComputation_)
        button->setEnabled(record_.complete());
}

std::optional<QString> DocumentActions::askSavePath(const QString& title, const QString& suggested,
                                                    const QStringList& filters) {
    if (chooseSavePath)
        return chooseSavePath(title, suggested, filters);
    QFileDialog dialog(&window_, title, suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(SuffixOf(filters.front()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

void DocumentActions::fitSketch() {
    window_.showSketch();
    sketch_.fitToWindow();
}

void DocumentActions::printStatementOn(QPrinter& printer) {
    printer.setFullPage(true); // the layout has its own margins
    const Workbench& w = window_.workbench();
    PaintStatement(printer,
                   StatementDocument{record_, SignOffDetailsInForm(w), statementNotes, marks, w.regional});
}

void DocumentActions::printPreview() {
    Workbench& w = window_.workbench();
    RunShowingErrors(w.screen, [&] {
        RequireComplete(record_);
        if (StatementRows::count(record_) > kLargeStatementRows &&
            !w.screen.askYesNo(
                "Ведомость займет несколько сотен страниц; просмотр может занять много времени и "
                "памяти. Показать просмотр?",
                "Просмотр печати"))
            return;
        QPrinter printer(QPrinter::HighResolution);
        UseA4Landscape(printer);
        QPrintPreviewDialog preview(&printer, &window_);
        preview.setWindowTitle(QString::fromUtf8("Просмотр ведомости перед печатью"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                [&](QPrinter* target) { RunShowingErrors(w.screen, [&] { printStatementOn(*target); }); });
        preview.exec();
    });
}

void DocumentActions::print() {
    Workbench& w = window_.workbench();
    RunShowingErrors(w.screen, [&] {
        RequireComplete(record_);
        // A statement out of tolerance is not for approval: printed only when the user says so.
        if (OutOfTolerance(record_) && !w.screen.askYesNo(kPrintOutOfTolerance, "Печать ведомости"))
            return;
        QPrinter printer(QPrinter::HighResolution);
        UseA4Landscape(printer);
        QPrintDialog dialog(&printer, &window_);
        dialog.setWindowTitle(QString::fromUtf8("Печать ведомости"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        const ShownProgress shown(*window_.progress(), "Печать ведомости");
        printStatementOn(printer);
    });
}

void DocumentActions::saveStatement() {
    Workbench& w = window_.workbench();
    RunShowingErrors(w.screen, [&] {
        RequireComplete(record_);
        const std::optional<QString> path = askSavePath(
            QString::fromUtf8("Сохранить ведомость в PDF"),
            QDir::current().filePath(QString::fromUtf8("Ведомость.pdf")), {QStringLiteral("PDF (*.pdf)")});
        if (!path)
            return;
        const ShownProgress shown(*window_.progress(), "Сохранение ведомости в PDF");
        ExportStatement(
            StatementDocument{record_, SignOffDetailsInForm(w), statementNotes, marks, w.regional},
            LocalPath(*path));
    });
}

void DocumentActions::saveSketch() {
    Workbench& w = window_.workbench();
    RunShowingErrors(w.screen, [&] {
        RequireComplete(record_);
        const std::optional<QString> path = askSavePath(
            QString::fromUtf8("Сохранить схему"), QDir::current().filePath(QString::fromUtf8("Схема.pdf")),
            {QStringLiteral("PDF (*.pdf)"), QStringLiteral("SVG (*.svg)"), QStringLiteral("PNG (*.png)")});
        if (path)
            ExportSketch(record_, LocalPath(*path), SketchOptions{marks, w.regional.decimalSeparator});
    });
}

} // namespace kvlin
