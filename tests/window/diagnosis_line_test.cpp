// Where the window shows the blunder search's verdict: beside the status line, in the regional form of
// a Russian desktop, after the computation's own messages and with none of its own; the status text,
// the messages and the listing stay as they are, and after a computation with nothing to name the
// status line is whole again. The statement of a traverse out of tolerance is printed only after a
// question.
#include "app/qt/document_actions.h"
#include "app/qt/sketch_view.h"
#include "core/traverse/traverse_adjustment.h"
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
        // The sketch and the statement printed from the window mark it too (numbers as in the table).
        QVERIFY(ui.window.documents().marks.station == 3);
        QCOMPARE(ui.window.documents().statementNotes,
                 std::vector<std::string>{"Вероятная ошибка: угол на точке T3 (-144.2″)"});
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
        QCOMPARE(ui.screen.takeTranscript(),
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
};

KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(DiagnosisLineTest, "ru_RU.UTF-8")
#include "diagnosis_line_test.moc"
