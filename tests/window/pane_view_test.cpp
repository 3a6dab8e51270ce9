// The read-only pane view: scrolling by lines over any number of them, the horizontal range of the
// widest line in characters, whole-line selection and copy, following the pane's revisions, and the
// statement pane's switch to its editor and back.
#include "app/qt/pane_view.h"
#include "app/qt/window_fonts.h"
#include "tests/window/support/window_harness.h"
#include "tests/window/support/window_test_main.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <fstream>
#include <iterator>

using namespace kvlin;
using namespace kvlin::test;

namespace {

constexpr int kMargin = 2;

// A pane and its view on screen, 300 x 200 like a small pane of the window.
struct ShownPane {
    Pane pane;
    PaneView view{pane};

    explicit ShownPane(const QStringList& lines = {}) {
        for (const QString& line : lines)
            pane.appendLine(line.toStdString());
        view.setFont(PaneFont());
        view.setTextMargin(kMargin);
        view.resize(300, 200);
        view.refresh();
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the view did not come up");
    }
    QScrollBar* vertical() const { return view.verticalScrollBar(); }
    QScrollBar* horizontal() const { return view.horizontalScrollBar(); }
    QWidget* viewport() const { return view.viewport(); }
    QPoint middleOf(std::size_t line) const { return view.lineRect(line).center(); }
};

QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("l%1").arg(i);
    return lines;
}

// Counts the times a widget is painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

std::string ReadBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class PaneViewTest : public QObject {
    Q_OBJECT

private slots:
    void scrollsByLinesOverAMillionLines() {
        ShownPane shown;
        std::string text;
        for (int i = 0; i < 1000000; ++i)
            text += "  T" + std::to_string(i) + "  593718.950 2324953.470\n";
        shown.pane.setText(text);
        shown.view.refresh();
        const int page = shown.view.visibleLineCount();
        QCOMPARE(page, (shown.viewport()->height() - kMargin) / shown.view.lineHeight());
        QCOMPARE(shown.vertical()->maximum(), 1000000 - page);
        QCOMPARE(shown.vertical()->pageStep(), page);

        // Keyboard: End shows the last line whole at the bottom, Home the first.
        QTest::keyClick(&shown.view, Qt::Key_End);
        QCOMPARE(shown.view.firstVisibleLine(), std::size_t(1000000 - page));
        const QRect last = shown.view.lineRect(999999);
        QVERIFY(last.top() >= 0 && last.bottom() < shown.viewport()->height());
        QVERIFY(!shown.viewport()->grab().isNull()); // drawn at the end
        QTest::keyClick(&shown.view, Qt::Key_Home);
        QCOMPARE(shown.vertical()->value(), 0);
        QTest::keyClick(&shown.view, Qt::Key_PageDown);
        QCOMPARE(shown.vertical()->value(), page);
        QTest::keyClick(&shown.view, Qt::Key_Down);
        QCOMPARE(shown.vertical()->value(), page + 1);
        QTest::keyClick(&shown.view, Qt::Key_PageUp);
        QCOMPARE(shown.vertical()->value(), 1);

        // The wheel: a notch down moves the lines a wheel step, the same as the scroll bar's.
        QWheelEvent notch(QPointF(10, 10), shown.view.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown.viewport(), &notch);
        QCOMPARE(shown.vertical()->value(), 1 + QApplication::wheelScrollLines());

        // A click gives the view the keyboard focus.
        shown.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown.view));
        shown.view.clearFocus();
        QTest::mouseClick(shown.viewport(), Qt::LeftButton, {}, shown.middleOf(5));
        QVERIFY(shown.view.hasFocus());
    }

    void emptyPaneHasNothingToScrollOrSelect() {
        ShownPane shown;
        QCOMPARE(shown.vertical()->maximum(), 0);
        QCOMPARE(shown.horizontal()->maximum(), 0);
        QTest::mouseClick(shown.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(&shown.view, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!shown.view.hasSelection());
        QCOMPARE(shown.view.selectedText(), QString());
    }

    void horizontalRangeFollowsTheWidestLineInCharacters_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("widest");
        const QString cyrillic60 = QString(60, QChar(u'П')); // 120 bytes
        QTest::newRow("ASCII wider than a Cyrillic line of more bytes")
            << QStringList{cyrillic60, QString(80, u'7'), QString(70, u'7')} << 80;
        QTest::newRow("Cyrillic wider in characters")
            << QStringList{QString(80, u'7'), QString(90, QChar(u'Я'))} << 90;
        QTest::newRow("a tab reaches the next eighth column")
            << QStringList{QString(75, u'7'), QStringLiteral("\t\tX") + QString(69, u'7'),
                           QStringLiteral("ab\t")}
            << 86;
        QTest::newRow("no lines") << QStringList{} << 0;
    }

    void horizontalRangeFollowsTheWidestLineInCharacters() {
        QFETCH(QStringList, lines);
        QFETCH(int, widest);
        ShownPane shown(lines);
        QCOMPARE(shown.view.widestLineCells(), widest);
        const int pixels = shown.view.fontMetrics().horizontalAdvance(QString(widest, u'7'));
        const int room = shown.viewport()->width();
        QCOMPARE(shown.horizontal()->maximum(), qMax(0, 2 * kMargin + pixels - room));
        // Scrolled to the right end, the widest line ends a margin short of the viewport's edge.
        shown.horizontal()->setValue(shown.horizontal()->maximum());
        if (widest > 0)
            QCOMPARE(shown.view.lineRect(0).left() + pixels, room - kMargin);
    }

    // A line of a binary file can be megabytes long: its end is reached and drawn.
    void drawsTheEndOfAVeryLongLine() {
        ShownPane shown({QStringLiteral("0123456789").repeated(100000), QStringLiteral("short")});
        QCOMPARE(shown.view.widestLineCells(), 1000000);
        const int pixels = qRound(1000000 * QFontMetricsF(shown.view.font()).horizontalAdvance(u'7'));
        QVERIFY(qAbs(shown.horizontal()->maximum() - (2 * kMargin + pixels - shown.viewport()->width())) <=
                1);
        const auto inkInLine0 = [&] {
            const QImage picture = shown.viewport()->grab().toImage();
            const QColor paper = shown.view.palette().color(QPalette::Base);
            int ink = 0;
            for (int x = 0; x < picture.width(); ++x)
                for (int y = kMargin; y < kMargin + shown.view.lineHeight(); ++y)
                    ink += picture.pixelColor(x, y) != paper;
            return ink;
        };
        for (int value : {0, shown.horizontal()->maximum() / 2, shown.horizontal()->maximum()}) {
            shown.horizontal()->setValue(value);
            QVERIFY2(inkInLine0() > 100, qPrintable(QString::number(value)));
        }
    }

    void selectsWholeLinesAndCopiesThem() {
        ShownPane shown(Numbered(100));
        QWidget* viewport = shown.viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.middleOf(2));
        QCOMPARE(shown.view.selectedText(), QStringLiteral("l2\n"));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, shown.middleOf(4));
        QCOMPARE(shown.view.selectedText(), QStringLiteral("l2\nl3\nl4\n"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&shown.view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("l2\nl3\nl4\n"));

        // Dragging upwards from line 6 to line 1.
        QTest::mousePress(viewport, Qt::LeftButton, {}, shown.middleOf(6));
        QTest::mouseMove(viewport, shown.middleOf(3));
        QTest::mouseMove(viewport, shown.middleOf(1));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, shown.middleOf(1));
        QCOMPARE(shown.view.selectedText(), QStringLiteral("l1\nl2\nl3\nl4\nl5\nl6\n"));

        QTest::keyClick(&shown.view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(shown.view.selectedText(), Numbered(100).join(u'\n') + u'\n');
    }

    // Held below the viewport, the mouse keeps the lines scrolling into the selection.
    void selectionGrowsPastTheViewportWhileTheMouseIsHeldBelowIt() {
        ShownPane shown(Numbered(100));
        QWidget* viewport = shown.viewport();
        const std::size_t lastShown = std::size_t(shown.view.visibleLineCount()) - 1;
        QTest::mousePress(viewport, Qt::LeftButton, {}, shown.middleOf(0));
        QTest::mouseMove(viewport, QPoint(20, viewport->height() + 5));
        QCOMPARE(shown.view.selectionLast(), lastShown + 1);
        QTRY_VERIFY(shown.view.selectionLast() >= lastShown + 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() + 5));
        const std::size_t released = shown.view.selectionLast();
        QTest::qWait(200);
        QCOMPARE(shown.view.selectionLast(), released);
        QCOMPARE(shown.view.selectionFirst(), std::size_t(0));
        QCOMPARE(shown.view.firstVisibleLine() + std::size_t(shown.view.visibleLineCount()) - 1, released);
    }

    // The selection keeps its colours when the focus goes to another widget or window, also where the
    // style greys an inactive selection.
    void selectionStaysVisibleWithoutTheFocus() {
        QWidget window;
        Pane pane;
        for (const QString& line : Numbered(10))
            pane.appendLine(line.toStdString());
        auto* view = new PaneView(pane, &window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        view->setGeometry(0, 0, 300, 200);
        button->setGeometry(0, 210, 80, 24);
        QPalette greying = view->palette();
        greying.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
        view->setPalette(greying);
        const QColor highlight = greying.color(QPalette::Active, QPalette::Highlight);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        view->selectLines(3, 3);
        const auto colourAt = [&](std::size_t line) {
            return view->viewport()->grab().toImage().pixelColor(view->viewport()->width() - 3,
                                                                 view->lineRect(line).center().y());
        };
        button->setFocus();
        QVERIFY(!view->hasFocus());
        QCOMPARE(colourAt(3), highlight);
        QVERIFY(colourAt(5) != highlight);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!window.isActiveWindow());
        QCOMPARE(colourAt(3), highlight);
    }

    // The view measures and redraws only when the pane's revision moved; then it starts afresh.
    void followsThePanesRevisions() {
        ShownPane shown(Numbered(100));
        PaintCounter counter;
        shown.viewport()->installEventFilter(&counter);
        shown.vertical()->setValue(10);
        shown.view.selectLines(12, 14);
        QCoreApplication::processEvents();
        counter.paints = 0;
        shown.view.refresh();
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        QCOMPARE(shown.vertical()->value(), 10);
        QVERIFY(shown.view.hasSelection());

        const int maximum = shown.vertical()->maximum();
        shown.pane.appendLine("l100");
        QCOMPARE(shown.vertical()->maximum(), maximum); // not before the refresh
        shown.view.refresh();
        QCOMPARE(shown.view.shownRevision(), shown.pane.revision());
        QCOMPARE(shown.vertical()->maximum(), maximum + 1);
        QCOMPARE(shown.vertical()->value(), 0);
        QVERIFY(!shown.view.hasSelection());
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QCOMPARE(shown.view.text(), Numbered(101).join(u'\n') + u'\n');

        // Drawn after the pane shrank but before the refresh: only the lines there are.
        shown.vertical()->setValue(50);
        shown.view.selectLines(60, 70);
        shown.pane.setText("only\n");
        QVERIFY(!shown.viewport()->grab().isNull());
        QCOMPARE(shown.view.selectedText(), QString());
        shown.view.refresh();
        QCOMPARE(shown.vertical()->maximum(), 0);
        QCOMPARE(shown.view.widestLineCells(), 4);
    }

    // "Правка: РАЗР" puts the statement into the editor; "Правка: ЗАПР" writes the edits and puts
    // the view back, showing the statement as written.
    void statementPaneSwitchesToTheEditorAndBack() {
        ScratchDirectory scratch;
        WindowHarness ui;
        TfMain& window = ui.window;
        ui.screen.choose(scratch.localPath());
        ui.screen.answer(true); // write the sample files
        ui.click(CommandId::CreateSampleData);
        ui.click(CommandId::NormaliseStatement);
        QVERIFY(!window.statementEditing());
        QVERIFY(ui.paneText(PaneId::Statement).contains(QString::fromUtf8("Всего точек:")));

        QString shownWhenUnlocked;
        ui.screen.onRecord = [&](const std::string&) { shownWhenUnlocked = ui.paneText(PaneId::Statement); };
        ui.screen.answer(true);
        ui.click(CommandId::UnlockStatement);
        ui.screen.onRecord = nullptr;
        QVERIFY(window.statementEditing());
        QPlainTextEdit* editor = window.statementEditor();
        QVERIFY(editor->isVisible() && !editor->isReadOnly() &&
                !window.paneView(PaneId::Statement)->isVisible());
        const QString unlocked =
            QString::fromStdString(std::string(window.workbench().statementPane().text()));
        QVERIFY(!unlocked.contains(QString::fromUtf8("Всего точек:")));
        QCOMPARE(editor->toPlainText(), unlocked);
        QCOMPARE(shownWhenUnlocked, unlocked); // already in the editor when the message came

        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        TypeText(editor, QStringLiteral("   ")); // a blank line: the statement stays readable
        ui.click(CommandId::LockStatement);
        QVERIFY(!window.statementEditing());
        QVERIFY(window.paneView(PaneId::Statement)->isVisible());
        QCOMPARE(ui.paneText(PaneId::Statement), unlocked + QStringLiteral("   \n"));
        QString written = unlocked + QStringLiteral("   \n");
        written.replace(u'\n', QStringLiteral("\r\n"));
        QCOMPARE(
            QString::fromStdString(ReadBytes(QDir(scratch.path()).filePath(QStringLiteral("Kvdat.txt")))),
            written);
        QVERIFY(ui.screen.unanswered.empty());

        // Editing again starts from the statement as it is now.
        ui.click(CommandId::NormaliseStatement);
        ui.screen.answer(true);
        ui.click(CommandId::UnlockStatement);
        QVERIFY(window.statementEditing());
        QCOMPARE(editor->toPlainText(),
                 QString::fromStdString(std::string(window.workbench().statementPane().text())));
    }
};

KVLIN_WINDOW_TEST_MAIN(PaneViewTest)
#include "pane_view_test.moc"
