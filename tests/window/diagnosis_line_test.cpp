// Where the window shows the blunder search's verdict: beside the status line, in the regional form of
// a Russian desktop, after the computation's own messages and with none of its own; the status text,
// the messages and the listing stay as they are, and after a computation with nothing to name the
// status line is whole again. The status text, the verdict and the progress of a long command each
// keep a place of their own at any width of the window. The statement of a traverse out of tolerance is
// printed only after a question.
#include "app/qt/document_actions.h"
#include "app/qt/elided_label.h"
#include "app/qt/progress_display.h"
#include "app/qt/sketch_view.h"
#include "app/qt/status_line.h"
#include "app/traverse_adjustment.h"
#include "tests/window/support/job_files.h"
#include "tests/window/support/window_harness.h"
#include "tests/window/support/window_test_main.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace kvlin;
using namespace kvlin::test;

namespace {

void WriteJobFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The texts as drawn, each in its own place of the status line: the status text, the verdict and the
// progress never share a pixel, and each is drawn whole or shortened with "…" within its place.
void CheckStatusLineRegions(TfMain& window) {
    auto* line = qobject_cast<StatusLine*>(window.statusLine());
    QVERIFY(line);
    QList<QRect> places{line->textRect()};
    for (QWidget* field :
         {static_cast<QWidget*>(window.diagnosisLine()), static_cast<QWidget*>(window.progress())})
        if (field->isVisible())
            places << field->geometry();
    for (qsizetype i = 0; i < places.size(); ++i) {
        QVERIFY(line->rect().contains(places[i]));
        for (qsizetype j = i + 1; j < places.size(); ++j)
            QVERIFY2(!places[i].intersects(places[j]),
                     qPrintable(QStringLiteral("places %1 and %2").arg(i).arg(j)));
    }
    const QList<ElidedLabel*> texts{line, qobject_cast<ElidedLabel*>(window.diagnosisLine()),
                                    window.progress()->findChild<ElidedLabel*>()};
    for (ElidedLabel* text : texts) {
        QVERIFY(text);
        const QString shown = text->shownText();
        QVERIFY2(text->fontMetrics().horizontalAdvance(shown) <= text->width(), qPrintable(shown));
        QVERIFY2(shown == text->text() || shown.contains(u'…'), qPrintable(shown));
    }
}

// The worked example with T3's angle read two minutes small.
QByteArray SpoiltStatement() {
    QByteArray statement = GoldenFile("sample_Kvdat_normalised.txt");
    const QByteArray line = "      T3 195 12  0";
    const qsizetype at = statement.indexOf(line);
    if (at < 0)
        qFatal("the worked example has no line \"%s\"", line.constData());
    return statement.replace(at, line.size(), "      T3 195 10  0");
}

} // namespace

class DiagnosisLineTest : public QObject {
    Q_OBJECT

private slots:
    void theSuspectStandsBesideTheStatusLine() {
        ScratchDirectory scratch;
        const QDir job(scratch.path());
        WriteJobFile(job.filePath(QStringLiteral("Obcat.txt")), GoldenFile("sample_Obcat_normalised.txt"));
        WriteJobFile(job.filePath(QStringLiteral("Kvdat.txt")), SpoiltStatement());
        WindowHarness ui;
        QLabel* status = ui.window.statusLine();
        QLabel* diagnosis = ui.window.diagnosisLine();
        const QRect wholeLine = status->geometry();
        QVERIFY(!diagnosis->isVisible());

        ui.screen.choose(job.filePath(QStringLiteral("Obcat.txt")).toStdString());
        ui.click(CommandId::ReadCatalogue);
        ui.screen.takeTranscript();
        ui.click(CommandId::ComputeTraverse);
        const std::vector<std::string> messages{
            "message: Углы не в допуске !!!", "message: Линии не в допуске !!!",
            "message: Углы не в допуске !!!", "message: Углы не в допуске !!!"};
        QCOMPARE(ui.screen.takeTranscript(), messages);
        QCOMPARE(ui.status(), QStringLiteral("Рабочий каталог: ") + scratch.path());
        QVERIFY(diagnosis->isVisible());
        QCOMPARE(diagnosis->text(), QStringLiteral("Вероятная ошибка: угол на точке T3 (-144,2″)"));
        // A second field of the status line, on its right half; the status line keeps its place.
        QCOMPARE(status->geometry(), wholeLine);
        QCOMPARE(diagnosis->parentWidget(), status);
        QCOMPARE(diagnosis->geometry(), QRect(wholeLine.width() / 2, 0,
                                              wholeLine.width() - wholeLine.width() / 2, wholeLine.height()));
        ui.saveScreenshot(QStringLiteral("diagnosis-angle-blunder"));
        // The sketch and the statement printed from the window mark it too, in the regional form as the
        // statement's table.
        QVERIFY(ui.window.documents().marks.station == 3);
        QCOMPARE(ui.window.documents().statementNotes,
                 std::vector<std::string>{"Вероятная ошибка: угол на точке T3 (-144,2″)"});
        ui.window.showSketch();
        ui.window.sketchView()->repaint();
        ui.saveScreenshot(QStringLiteral("diagnosis-on-the-sketch"));
        // Its legend in the regional form too: the misclosure the statement judges.
        QVERIFY(ui.window.sketchView()->layout());
        const std::vector<std::string>& captions = ui.window.sketchView()->layout()->captions;
        QVERIFY(std::find(captions.begin(), captions.end(),
                          "f абс. = 0,054 м (fx = -0,027 м, fy = 0,047 м) после исправления углов") !=
                captions.end());
        // Its statement is not for approval: printing it asks first, and "no" prints nothing.
        ui.screen.answer(false);
        ui.window.documents().print();
        QCOMPARE(
            ui.screen.takeTranscript(),
            std::vector<std::string>{"question Печать ведомости: Невязки не в допуске: ведомость помечена "
                                     "«НЕ В ДОПУСКЕ — координаты не утверждаются». Печатать её?"
                                     " -> no"});

        // The listing is the one the computation writes with nobody listening.
        FixedTolerances tolerances(20, 0.10, 3000);
        const TraverseRun alone = AdjustTraverse(GoldenFile("sample_Obcat_normalised.txt").toStdString(),
                                                 SpoiltStatement().toStdString(), 7, tolerances);
        QCOMPARE(FileBytes(job.filePath(QStringLiteral("Kvlst.txt"))),
                 QByteArray::fromStdString(alone.listing));

        // The statement put right: nothing to name, and the status line is whole again.
        WriteJobFile(job.filePath(QStringLiteral("Kvdat.txt")), GoldenFile("sample_Kvdat_normalised.txt"));
        ui.click(CommandId::ComputeTraverse);
        QCOMPARE(ui.screen.takeTranscript(), std::vector<std::string>{});
        QVERIFY(!diagnosis->isVisible());
        QVERIFY(ui.window.documents().marks == SketchMarks{});
        QVERIFY(ui.window.documents().statementNotes.empty());
        QCOMPARE(status->geometry(), wholeLine);
        QCOMPARE(ui.status(), QStringLiteral("Рабочий каталог: ") + scratch.path());
    }

    void eachMessageKeepsItsPlace_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("the reference width") << false;
        QTest::newRow("maximised") << true;
    }
    // The verdict shown, a note of a saved file with a long path, and the progress of a long save: the
    // three never overprint one another; without the progress the verdict takes the right half again.
    void eachMessageKeepsItsPlace() {
        QFETCH(bool, maximised);
        ScratchDirectory scratch;
        const QDir job(scratch.path());
        WriteJobFile(job.filePath(QStringLiteral("Obcat.txt")), GoldenFile("sample_Obcat_normalised.txt"));
        WriteJobFile(job.filePath(QStringLiteral("Kvdat.txt")), SpoiltStatement());
        WindowHarness ui;
        TfMain& window = ui.window;
        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY(window.width() > 1310);
        }
        ui.screen.choose(job.filePath(QStringLiteral("Obcat.txt")).toStdString());
        ui.click(CommandId::ReadCatalogue);
        ui.click(CommandId::ComputeTraverse);
        ui.screen.takeTranscript();
        QVERIFY(window.diagnosisLine()->isVisible());
        window.showNote(QStringLiteral("Ведомость сохранена: ") + job.filePath(QString(40, u'к')) +
                        QStringLiteral("/Ведомость.pdf"));
        ProgressDisplay& progress = *window.progress();
        progress.setShowAfter(0);
        progress.workBegins(QStringLiteral("Сохранение ведомости в PDF"));
        progress.tick(1, 3);
        QVERIFY(progress.isVisible());
        CheckStatusLineRegions(window);
        QVERIFY(window.diagnosisLine()->geometry().right() < progress.geometry().left());
        ui.saveScreenshot(QStringLiteral("status-line-three-messages%1").arg(maximised ? "-maximised" : ""));
        progress.workEnds();
        CheckStatusLineRegions(window);
        const int w = window.statusLine()->width();
        QCOMPARE(window.diagnosisLine()->geometry().left(), w / 2);
        QCOMPARE(window.diagnosisLine()->geometry().right(), w - 1);
    }
};

KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(DiagnosisLineTest, "ru_RU.UTF-8")
#include "diagnosis_line_test.moc"
