// The first choice of the working directory through the window's "TEST" button: the directory chooser
// fixes a fresh directory, the session message lists no files, the status line names the directory and
// the working commands become available; answering No to the sample question writes nothing. And
// "Выход".
#include "tests/window/support/window_harness.h"
#include "tests/window/support/window_test_main.h"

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
        WindowHarness ui;
        ui.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        const std::string directory = scratch.localPath();
        ui.screen.choose(directory);
        ui.screen.answer(false);
        QString statusWhenListed;
        ui.screen.onRecord = [&](const std::string& entry) {
            if (entry.starts_with("message: "))
                statusWhenListed = ui.status();
        };

        ui.click(CommandId::CreateSampleData);

        // The directory is listed and the focus back on "TEST" before the sample question; answered No,
        // it writes nothing.
        const std::vector<std::string> expected{
            "choose-directory Выберите или создайте рабочий каталог -> " + directory,
            "message: Рабочий каталог сеанса:\r\n" + directory +
                "\r\n\r\n(в каталоге нет файлов *.txt и *.bak)",
            "focus CreateSampleData",
            "question TEST: Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ? -> no",
        };
        QCOMPARE(ui.screen.takeTranscript(), expected);
        QVERIFY(ui.screen.scriptUsedUp());
        QVERIFY(ui.screen.unanswered.empty());
        QVERIFY(!scratch.contains(QStringLiteral("Obcat.txt")));
        QVERIFY(!scratch.contains(QStringLiteral("Kvdat.txt")));

        const QString status = QString::fromUtf8("Рабочий каталог: ") + scratch.path();
        QCOMPARE(statusWhenListed, status); // the window was in step with the model under the message
        QCOMPARE(ui.status(), status);
        QCOMPARE(ui.availableCommands(),
                 QStringList({"CreateSampleData", "ReadCatalogue", "NormaliseCatalogue", "ReadStatement",
                              "NormaliseStatement", "CreateStatement", "ComputeTraverse", "RecordSignOff",
                              "ExitProgram"}));
        // The field-data import, beyond the twenty, works on the directory chosen.
        QVERIFY(ui.window.button(CommandId::ImportFieldData)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), ui.window.button(CommandId::CreateSampleData));
    }

    void cancelledChooserChangesNothing() {
        ScratchDirectory scratch;
        WindowHarness ui;
        ui.screen.cancel();
        ui.click(CommandId::CreateSampleData);
        QCOMPARE(
            ui.screen.takeTranscript(),
            std::vector<std::string>{"choose-directory Выберите или создайте рабочий каталог -> cancel"});
        QCOMPARE(ui.status(), QString::fromUtf8("Рабочий каталог: (не выбран)"));
        QCOMPARE(ui.availableCommands(),
                 QStringList({"CreateSampleData", "ReadCatalogue", "ReadStatement", "ExitProgram"}));
    }

    // "Выход" closes the window at once, with no question.
    void exitClosesTheWindow() {
        WindowHarness ui;
        ui.click(CommandId::ExitProgram);
        QVERIFY(!ui.window.isVisible());
        QVERIFY(ui.screen.transcript.empty());
    }
};

KVLIN_WINDOW_TEST_MAIN(FirstDirectoryTest)
#include "first_directory_test.moc"
