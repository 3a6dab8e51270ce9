// The first choice of the working directory through the window's "TEST" button: the directory chooser
// fixes a fresh directory, the session message lists no files, the status line names the directory and
// the working commands become available; answering No to the sample question writes nothing. And
// "Выход".
#include "tests/window/support/window_bench.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kvlin;
using namespace kvlin::test;

class FirstDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    void testButtonChoosesAFreshDirectory() {
        ScratchDirectory scratch;
        WindowBench bench;
        bench.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        const std::string directory = scratch.localPath();
        bench.screen.choose(directory);
        bench.screen.answer(false);
        QString statusWhenListed;
        bench.screen.onRecord = [&](const std::string& entry) {
            if (entry.starts_with("message: "))
                statusWhenListed = bench.status();
        };

        bench.click(CommandId::CreateSampleData);

        // The directory is listed and the focus back on "TEST" before the sample question; answered No,
        // it writes nothing.
        const std::vector<std::string> expected{
            "choose-directory Выберите или создайте рабочий каталог -> " + directory,
            "message: Рабочий каталог сеанса:\r\n" + directory +
                "\r\n\r\n(в каталоге нет файлов *.txt и *.bak)",
            "focus CreateSampleData",
            "question TEST: Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ? -> no",
        };
        QCOMPARE(bench.screen.takeTranscript(), expected);
        QVERIFY(bench.screen.scriptUsedUp());
        QVERIFY(bench.screen.unanswered.empty());
        QVERIFY(!scratch.contains(QStringLiteral("Obcat.txt")));
        QVERIFY(!scratch.contains(QStringLiteral("Kvdat.txt")));

        const QString status = QString::fromUtf8("Рабочий каталог: ") + scratch.path();
        QCOMPARE(statusWhenListed, status); // the window was in step with the model under the message
        QCOMPARE(bench.status(), status);
        QCOMPARE(bench.availableCommands(),
                 QStringList({"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue", "ReadStatement",
                              "NormaliseStatement", "CreateStatement", "ComputeTraverse", "RecordSignOff",
                              "ExitProgram"}));
        QCOMPARE(QApplication::focusWidget(), bench.window.button(CommandId::CreateSampleData));
    }

    void cancelledChooserChangesNothing() {
        ScratchDirectory scratch;
        WindowBench bench;
        bench.screen.cancel();
        bench.click(CommandId::CreateSampleData);
        QCOMPARE(
            bench.screen.takeTranscript(),
            std::vector<std::string>{"choose-directory Выберите или создайте рабочий каталог -> cancel"});
        QCOMPARE(bench.status(), QString::fromUtf8("Рабочий каталог: (не выбран)"));
        QCOMPARE(bench.availableCommands(),
                 QStringList({"CreateSampleData", "ReadCatalogue", "ReadStatement", "ExitProgram"}));
    }

    // "Выход" closes the window at once, with no question.
    void exitClosesTheWindow() {
        WindowBench bench;
        bench.click(CommandId::ExitProgram);
        QVERIFY(!bench.window.isVisible());
        QVERIFY(bench.screen.transcript.empty());
    }
};

QTEST_MAIN(FirstDirectoryTest)
#include "first_directory_test.moc"
