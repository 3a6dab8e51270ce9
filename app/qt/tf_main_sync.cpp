// The window at work: command presses, field edits going to the model, and the model shown again.
#include "app/qt/tf_main.h"

#include "app/qt/program_identity.h"
#include "app/qt/qt_screen.h"
#include "app/qt/regional_rules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

#include <limits>

namespace kvlin {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::array<PaneId, 3> kPanes{PaneId::Catalogue, PaneId::Statement, PaneId::Results};

} // namespace

TfMain::TfMain(Screen* screen, QWidget* parent)
    : QWidget(parent),
      qtScreen_(screen ? nullptr
                       : std::make_unique<QtScreen>(this, [this](CommandId id) { focusCommandButton(id); })),
      screen_(screen ? *screen : *qtScreen_, [this] { syncFromModel(); }), bench_(screen_), layer_(bench_) {
    bench_.regional = RegionalRulesOf(QLocale::system());
    shownRevisions_.fill(std::numeric_limits<std::uint64_t>::max());
    setWindowTitle(ToQString(kWindowTitle));
    buildWindow();
    syncFromModel();
    if (const QScreen* where = QGuiApplication::primaryScreen())
        move(where->availableGeometry().center() - rect().center());
}

TfMain::~TfMain() = default;

void TfMain::runCommand(CommandId id) {
    if (commandRunning_) // a press that reached the window while a box of the running command was up
        return;
    commandRunning_ = true;
    takeStatementEdits();
    layer_.press(id);
    commandRunning_ = false;
    syncFromModel();
    if (bench_.model.exitRequested()) {
        close();
        QCoreApplication::quit();
    }
}

// The statement pane is the one pane the user can edit; the commands work on the model's copy.
void TfMain::takeStatementEdits() {
    Pane& model = bench_.statementPane();
    QPlainTextEdit* shown = pane(PaneId::Statement);
    if (model.readOnly() || !shown->document()->isModified())
        return;
    // The raw text keeps every character as typed; only the block separators become line ends.
    QString text = shown->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    model.setText(text.toStdString());
    shown->document()->setModified(false);
    shownRevisions_[static_cast<int>(PaneId::Statement)] = model.revision();
}

void TfMain::syncFromModel() {
    const WindowModel& model = bench_.model;
    for (const CommandInfo& command : AllCommands())
        button(command.id)->setEnabled(model.available(command.id));
    for (const FieldInfo& info : AllFields()) {
        QLineEdit* edit = field(info.id);
        edit->setEnabled(model.fieldAvailable(info.id));
        const QString text = ToQString(model.text(info.id));
        if (edit->text() != text)
            edit->setText(text);
    }
    for (PaneId id : kPanes)
        showPane(id);
    status_->setText(ToQString(model.status()));
    placeResultsPane();
}

void TfMain::showPane(PaneId id) {
    const Pane& model = bench_.model.pane(id);
    QPlainTextEdit* shown = pane(id);
    std::uint64_t& revision = shownRevisions_[static_cast<int>(id)];
    if (revision != model.revision()) {
        shown->setPlainText(ToQString(model.text()));
        shown->document()->setModified(false);
        revision = model.revision();
    }
    shown->setReadOnly(model.readOnly());
}

void TfMain::focusCommandButton(CommandId id) { button(id)->setFocus(Qt::OtherFocusReason); }

} // namespace kvlin
