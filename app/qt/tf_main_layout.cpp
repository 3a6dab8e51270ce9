// The window's areas, laid out at fixed positions on a client area of 1310 x 619: the catalogue on the
// left, the measurement statement in the middle, computation and reports on the right, the status line
// across the bottom (with the blunder search's verdict in a second field when there is one). The
// sign-off form shares the right column and lies behind the results pane.
#include "app/qt/column_header.h"
#include "app/qt/command_button.h"
#include "app/qt/document_actions.h"
#include "app/qt/editable_pane.h"
#include "app/qt/pane_view.h"
#include "app/qt/progress_display.h"
#include "app/qt/sketch_view.h"
#include "app/qt/tf_main.h"
#include "app/qt/window_fonts.h"
#include "catalogue/point_layouts.h"
#include "core/traverse/listing_writer.h"
#include "reports/printable_statement.h"
#include "reports/program_identity.h"
#include "reports/sign_off_details.h"

#include <QColor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include <optional>
#include <vector>

namespace kvlin {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kWidth = 1310;
constexpr int kHeight = 619;

// Columns: x and width.
constexpr int kLeftX = 4, kLeftW = 300;
constexpr int kMiddleX = 310, kMiddleW = 262;
constexpr int kRightX = 578, kRightW = 728;

constexpr int kButtonH = 23;
constexpr int kFieldH = 21;
constexpr int kHeaderH = 14;
constexpr int kHeadingH = 16;
constexpr int kBottom = 596; // the columns end here; the status line follows
// A pane's text starts this far right of its left edge (frame and document margin); a column header
// starts its text there too.
constexpr int kPaneTextIndent = 3;

// The results pane and its column header: normally the pane spans the right column from its header
// down; with the sign-off form shown it is shorter and lower, uncovering the form above and below it.
constexpr int kResultsTop = 50, kResultsHeight = 500, kResultsHeaderTop = 36;
constexpr int kResultsTopSignOff = 220, kResultsHeightSignOff = 240, kResultsHeaderTopSignOff = 205;

// Texts of the window that belong to no command or field.
constexpr std::string_view kCatalogueHeading = "Каталог координат исходных пунктов";
constexpr std::string_view kCatalogueHeader =
    "      Имя       |          X, м      |       Y, м           |       H, м";
constexpr std::string_view kEntryHeader = "Имя       |          X, м      |       Y, м           |   H, м";
constexpr std::string_view kStatementHeading = "Ведомость линейно-угловых измерений";
constexpr std::string_view kStatementHeader = "        Имя     |ГУ (Град Мин Сек)| S гор., м|";
constexpr std::string_view kEntryPanelHeader = "|   Имя   |ГУ(ГГГММСС)| Sгор., м|";
constexpr std::string_view kEditLockHeading = "Редактирование файла Kv_lin.dat";
constexpr std::string_view kResultsHeading = "Вычисление координат точек теодолитного хода";
constexpr std::string_view kListingTab = "Листинг";
constexpr std::string_view kSketchTab = "Схема";

std::string_view LabelOf(FieldId id) { return InfoOf(id).label; }

// Where the bars of a header line stand when it is written in `font` from x = 0 (each bar's middle).
std::vector<int> BarPositions(const QFont& font, std::string_view header) {
    const QFontMetrics metrics(font);
    const QString text = ToQString(header);
    std::vector<int> bars;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'|')
            bars.push_back(metrics.horizontalAdvance(text.left(i)) + metrics.horizontalAdvance(u'|') / 2);
    return bars;
}

} // namespace

void TfMain::buildWindow() {
    setFixedSize(kWidth, kHeight);
    setFont(UiFont());
    buildCatalogueColumn();
    buildStatementColumn();
    buildResultsColumn();
    buildSignOffForm();
    // The form lies behind the results pane and its header.
    paneHeader(PaneId::Results)->raise();
    pane(PaneId::Results)->raise();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setTextFormat(Qt::PlainText);
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setIndent(4);
    status_->setGeometry(0, kBottom + 2, kWidth, kHeight - kBottom - 2);
    // The second field of the status line, on its right half: there only while the blunder search
    // names something, so the status line keeps its whole width otherwise.
    diagnosis_ = new QLabel(status_);
    diagnosis_->setObjectName(QStringLiteral("diagnosisLine"));
    diagnosis_->setTextFormat(Qt::PlainText);
    diagnosis_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    diagnosis_->setIndent(4);
    diagnosis_->setAutoFillBackground(true); // over the end of a long status text
    QPalette suspect = diagnosis_->palette();
    suspect.setColor(QPalette::WindowText, QColor(160, 0, 0)); // a suspect stands out, as in red on paper
    diagnosis_->setPalette(suspect);
    diagnosis_->setGeometry(status_->width() / 2, 0, status_->width() - status_->width() / 2,
                            status_->height());
    diagnosis_->hide();
    progress_ = new ProgressDisplay(status_);
    bench_.traverseObservers.push_back(progress_);
}

void TfMain::buildCatalogueColumn() {
    const int x = kLeftX, w = kLeftW;
    addButton(CommandId::CreateSampleData, this, x, 4, 64, kButtonH);
    addLabel(kCatalogueHeading, this, x, 30, w, kHeadingH)->setFont(HeadingFont());
    addButton(CommandId::ReadCatalogue, this, x, 48, w, kButtonH);
    ColumnHeader* header = addPaneHeader(PaneId::Catalogue, kCatalogueHeader, x, 74, w);
    header->setFont(ColumnHeaderFont());
    // The bars between the columns of the normalised catalogue: name, X, Y, H.
    const int xStart = static_cast<int>(kNameWidth), yStart = xStart + kNormalisedWidths.x;
    const int hStart = yStart + kNormalisedWidths.y;
    header->lineUpWith(PaneFont(), kPaneTextIndent, {xStart, yStart, hStart}, hStart + kNormalisedWidths.h);
    addPane(PaneId::Catalogue, x, 88, w, 396);
    int y = 88 + 396 + 2;
    addButton(CommandId::NormaliseCatalogue, this, x, y, w, kButtonH);
    y += kButtonH + 2;
    // The four entry fields stand under the parts of their header.
    const int headerIndent = 16;
    addLabel(kEntryHeader, this, x + headerIndent, y, w - headerIndent, kHeaderH)->setFont(EntryHeaderFont());
    y += kHeaderH;
    std::vector<int> bars = BarPositions(EntryHeaderFont(), kEntryHeader);
    for (int& bar : bars)
        bar += headerIndent; // from the column's left edge
    addField(FieldId::pointName, this, x, y, bars[0] - 2);
    addField(FieldId::pointX, this, x + bars[0] + 2, y, bars[1] - bars[0] - 4)->setAlignment(Qt::AlignRight);
    addField(FieldId::pointY, this, x + bars[1] + 2, y, bars[2] - bars[1] - 4)->setAlignment(Qt::AlignRight);
    addField(FieldId::pointH, this, x + bars[2] + 2, y, w - bars[2] - 2)->setAlignment(Qt::AlignRight);
    y += kFieldH + 2;
    addButton(CommandId::AddCataloguePoint, this, x, y, w, kButtonH);
    y += kButtonH + 2;
    const int deleteFieldW = 72;
    addButton(CommandId::DeleteCataloguePoint, this, x, y, w - deleteFieldW - 2, kButtonH);
    addField(FieldId::deleteName, this, x + w - deleteFieldW, y + 1, deleteFieldW);
}

void TfMain::buildStatementColumn() {
    const int x = kMiddleX, w = kMiddleW;
    addLabel(kStatementHeading, this, x, 4, w, kHeadingH)->setFont(HeadingFont());
    addButton(CommandId::ReadStatement, this, x, 22, w, kButtonH);
    addPaneHeader(PaneId::Statement, kStatementHeader, x, 48, w)->setFont(ColumnHeaderFont());
    const int paneH = 154;
    addPane(PaneId::Statement, x, 62, w, paneH);
    int y = 62 + paneH + 2;
    const int buttonPitch = kButtonH + 2, rowPitch = kFieldH + 1;
    addButton(CommandId::NormaliseStatement, this, x, y, w, kButtonH);
    y += buttonPitch;
    addButton(CommandId::CreateStatement, this, x, y, w, kButtonH);
    y += buttonPitch;

    // The entry panel: a label column, then name, angle and distance under the parts of the panel's
    // header.
    const int headerX = x + 54;
    addLabel(kEntryPanelHeader, this, headerX, y, x + w - headerX, kHeaderH + 1)
        ->setFont(EntryPanelHeaderFont());
    y += kHeaderH + 1;
    std::vector<int> bars = BarPositions(EntryPanelHeaderFont(), kEntryPanelHeader);
    for (int& bar : bars)
        bar += headerX;
    const int nameX = bars[0] + 1, angleX = bars[1] + 1, distanceX = bars[2] + 1;
    const int nameW = bars[1] - bars[0] - 2, angleW = bars[2] - bars[1] - 2, distanceW = x + w - distanceX;
    auto row = [&](FieldId nameField, std::optional<FieldId> angleField) {
        addLabel(LabelOf(nameField), this, x, y, nameX - x - 2, kFieldH);
        addField(nameField, this, nameX, y, nameW);
        if (angleField)
            addField(*angleField, this, angleX, y, angleW);
        y += rowPitch;
    };
    auto distanceRow = [&](FieldId distanceField) {
        addLabel(LabelOf(distanceField), this, x, y, distanceX - x - 4, kFieldH)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addField(distanceField, this, distanceX, y, distanceW);
        y += rowPitch;
    };
    auto writeButton = [&](CommandId id) {
        addButton(id, this, x, y, w, kButtonH);
        y += buttonPitch;
    };
    row(FieldId::startFirstName, std::nullopt);
    row(FieldId::startSecondName, FieldId::startAngle);
    distanceRow(FieldId::startDistance);
    writeButton(CommandId::WriteStartConnection);
    row(FieldId::traverseName, FieldId::traverseAngle);
    distanceRow(FieldId::traverseDistance);
    writeButton(CommandId::AddTraversePoint);
    row(FieldId::endFirstName, FieldId::endAngle);
    row(FieldId::endSecondName, std::nullopt);
    writeButton(CommandId::WriteEndConnection);

    // The edit lock.
    addLabel(kEditLockHeading, this, x, y, w, kHeadingH)->setFont(HeadingFont());
    y += kHeadingH;
    addButton(CommandId::UnlockStatement, this, x, y, w / 2 - 1, kButtonH);
    addButton(CommandId::LockStatement, this, x + w / 2 + 1, y, w - w / 2 - 1, kButtonH);
    y += buttonPitch;

    // The tolerances read by the computation.
    addLabel(LabelOf(FieldId::angleTolerance), this, x, y, 124, kFieldH);
    addField(FieldId::angleTolerance, this, x + 126, y, 50);
    y += rowPitch;
    addLabel(LabelOf(FieldId::absoluteTolerance), this, x, y, 66, kFieldH);
    addField(FieldId::absoluteTolerance, this, x + 68, y, 56);
    addLabel(LabelOf(FieldId::relativeTolerance), this, x + 136, y, 58, kFieldH)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addField(FieldId::relativeTolerance, this, x + 196, y, w - 196);
}

void TfMain::buildResultsColumn() {
    const int x = kRightX, w = kRightW;
    const int headingW = 322, exitW = 74;
    addLabel(kResultsHeading, this, x, 10, headingW, kHeadingH)->setFont(HeadingFont());
    addButton(CommandId::ComputeTraverse, this, x + headingW + 4, 4, w - headingW - exitW - 8, 28);
    addButton(CommandId::ExitProgram, this, x + w - exitW, 4, exitW, 28);
    QLabel* header = addPaneHeader(PaneId::Results, kListingColumnHeader, x, kResultsHeaderTop, w);
    header->setFont(PaneFont());         // the listing's own header line: it lines up character by character
    header->setAutoFillBackground(true); // covers the sign-off form too
    addPane(PaneId::Results, x, kResultsTop, w, kResultsHeight);
    // The listing and the sketch share the pane's place, as tabs along its bottom edge, with the buttons
    // that print and save the documents beside the tabs.
    resultsTabs_ = new QTabWidget(this);
    resultsTabs_->setObjectName(QStringLiteral("resultsTabs"));
    resultsTabs_->setTabPosition(QTabWidget::South);
    resultsTabs_->setDocumentMode(true);
    resultsTabs_->setFocusPolicy(Qt::NoFocus);
    resultsTabs_->addTab(paneView(PaneId::Results),
                         QString::fromUtf8(kListingTab.data(), kListingTab.size()));
    sketchView_ = new SketchView(record_);
    sketchView_->setDecimal(bench_.regional.decimalSeparator);
    resultsTabs_->addTab(sketchView_, QString::fromUtf8(kSketchTab.data(), kSketchTab.size()));
    documents_ = new DocumentActions(*this, record_, *sketchView_);
    resultsTabs_->setCornerWidget(documents_->buttons(), Qt::BottomRightCorner);
    resultsTabs_->setGeometry(x, kResultsTop, w, kResultsHeight);
    panes_[static_cast<int>(PaneId::Results)] = resultsTabs_;
    // The listing's column header heads the listing only.
    connect(resultsTabs_, &QTabWidget::currentChanged, header, [this, header](int) {
        header->setText(resultsTabs_->currentWidget() == sketchView_ ? QString()
                                                                     : ToQString(kListingColumnHeader));
    });

    const int y = kResultsTop + kResultsHeight + 4;
    int bx = x;
    auto bottomButton = [&](CommandId id, int width) {
        addButton(id, this, bx, y, width, kButtonH + 2);
        bx += width + 2;
    };
    bottomButton(CommandId::OpenSignOff, 164);
    bottomButton(CommandId::MakePrintableStatement, 298);
    bottomButton(CommandId::MakeWordReport, 154);
    bottomButton(CommandId::AppendComputedPoints, x + w - bx);
}

void TfMain::buildSignOffForm() {
    // The form's widgets are laid out like the top and the bottom of the printable statement; the
    // results pane in its sign-off place fills the gap between the two parts.
    const int top = kResultsHeaderTop;
    signOffForm_ = new QWidget(this);
    signOffForm_->setObjectName(QStringLiteral("signOffForm"));
    signOffForm_->setGeometry(kRightX, top, kRightW, kResultsTop + kResultsHeight - top);
    QWidget* form = signOffForm_;
    const int w = kRightW, fieldX = 150, splitX = 392;
    const int rightLabelX = splitX + 2, rightFieldX = 588;
    // A label ends a blank and a little more before its field, so that the value never seems to run on
    // from the label.
    const int labelGap = QFontMetrics(UiFont()).horizontalAdvance(u' ') + 4;
    const int labelW = fieldX - labelGap;
    const int rowH = kFieldH - 1;

    QLabel* heading = addLabel(kStatementTitle, form, 0, 38 - top, w, kHeadingH);
    heading->setFont(HeadingFont());
    heading->setAlignment(Qt::AlignCenter);
    addLabel(kStatementSubtitle, form, 0, 54 - top, w, kHeadingH)->setAlignment(Qt::AlignCenter);

    auto label = [&](FieldId id, int lx, int ly, int lw) {
        addLabel(LabelOf(id), form, lx, ly, lw, rowH)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto field = [&](FieldId id, int fx, int fy, int fw) {
        addField(id, form, fx, fy, fw)->resize(fw, rowH);
    };
    int y = 72 - top;
    for (FieldId id : {FieldId::object, FieldId::location, FieldId::customer, FieldId::contractor}) {
        label(id, 0, y, labelW);
        field(id, fieldX, y, w - fieldX);
        y += rowH + 1;
    }
    auto pairRow = [&](FieldId leftId, FieldId rightId) {
        label(leftId, 0, y, labelW);
        field(leftId, fieldX, y, splitX - fieldX);
        label(rightId, rightLabelX, y, rightFieldX - labelGap - rightLabelX);
        field(rightId, rightFieldX, y, w - rightFieldX);
        y += rowH + 1;
    };
    pairRow(FieldId::contract, FieldId::instrumentSerial);
    pairRow(FieldId::coordinateSystem, FieldId::heightSystem);

    y = kResultsTopSignOff + kResultsHeightSignOff + 6 - top;
    pairRow(FieldId::computedBy, FieldId::checkedBy);
    y += 5;
    addButton(CommandId::RecordSignOff, form, (w - 320) / 2, y, 320, kButtonH + 1);
    y += kButtonH + 7;
    addLabel(kVersionLine, form, 0, y, w, kHeadingH)->setAlignment(Qt::AlignCenter);
}

void TfMain::placeResultsPane() {
    const bool shown = bench_.model.signOffShown();
    const int top = shown ? kResultsTopSignOff : kResultsTop;
    const int height = shown ? kResultsHeightSignOff : kResultsHeight;
    const int headerTop = shown ? kResultsHeaderTopSignOff : kResultsHeaderTop;
    paneHeader(PaneId::Results)->move(kRightX, headerTop);
    pane(PaneId::Results)->setGeometry(kRightX, top, kRightW, height);
}

QPushButton* TfMain::addButton(CommandId id, QWidget* parent, int x, int y, int width, int height) {
    const CommandInfo& info = InfoOf(id);
    auto* button = new CommandButton(ToQString(info.caption), parent);
    button->setObjectName(ToQString(info.name));
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { runCommand(id); });
    buttons_[static_cast<int>(id)] = button;
    return button;
}

QLineEdit* TfMain::addField(FieldId id, QWidget* parent, int x, int y, int width) {
    const FieldInfo& info = InfoOf(id);
    auto* edit = new QLineEdit(ToQString(bench_.model.text(id)), parent);
    edit->setObjectName(ToQString(info.name));
    edit->setGeometry(x, y, width, kFieldH);
    if (info.maxLength > 0)
        edit->setMaxLength(info.maxLength);
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        layer_.editField(id, text.toStdString());
        syncFromModel();
    });
    fields_[static_cast<int>(id)] = edit;
    return edit;
}

QLabel* TfMain::addLabel(std::string_view text, QWidget* parent, int x, int y, int width, int height) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, width, height);
    return label;
}

ColumnHeader* TfMain::addPaneHeader(PaneId id, std::string_view text, int x, int y, int width) {
    auto* header = new ColumnHeader(ToQString(text), this);
    header->setTextFormat(Qt::PlainText);
    header->setGeometry(x, y, width, kHeaderH);
    header->setIndent(kPaneTextIndent);
    paneHeaders_[static_cast<int>(id)] = header;
    return header;
}

void TfMain::addPane(PaneId id, int x, int y, int width, int height) {
    Pane& model = bench_.model.pane(id);
    PaneView* view = nullptr;
    QWidget* place = nullptr;
    if (id == PaneId::Statement) {
        statementPane_ = new EditablePane(model, this);
        view = statementPane_->view();
        place = statementPane_;
        QPlainTextEdit* editor = statementPane_->editor();
        editor->setFont(PaneFont());
        editor->document()->setDocumentMargin(kPaneTextIndent - editor->frameWidth());
        // Selected text stays visible when the focus moves to a button, as in the view.
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        editor->setPalette(palette);
    } else {
        view = new PaneView(model, this);
        place = view;
    }
    place->setGeometry(x, y, width, height);
    view->setFont(PaneFont());
    view->setTextMargin(kPaneTextIndent - view->frameWidth());
    panes_[static_cast<int>(id)] = place;
    paneViews_[static_cast<int>(id)] = view;
}

} // namespace kvlin
