// The window on a desktop set to Russian regional settings (ru_RU.UTF-8: decimal comma, a non-breaking
// space between digit groups, and the C library's numbers with a comma too). The tolerance fields open
// in the regional form, the whole sample job runs with no text typed and writes the golden files, and a
// number typed with a point is refused with a line that names the comma.
#include "core/text/numbers.h"
#include "tests/window/support/job_files.h"
#include "tests/window/support/window_harness.h"
#include "tests/window/support/window_test_main.h"

#include <QLineEdit>
#include <QTest>

#include <clocale>

using namespace kvlin;
using namespace kvlin::test;

namespace {

// The seven computed points as the normalised catalogue holds them after "Точки ТТ в ob.cat".
const char* const kComputedPoints =
    "      T1 593669.631 2325068.458     0.000\r\n      T2 593602.970 2325085.391     0.000\r\n"
    "      T3 593532.063 2325076.924     0.000\r\n      T4 593432.569 2325036.706     0.000\r\n"
    "      T5 593374.360 2325038.829     0.000\r\n      T6 593336.256 2325066.352     0.000\r\n"
    "      T7 593288.636 2325148.902     0.000\r\n";

} // namespace

class RussianDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        // Where the locale is installed (tools/setup makes it), the C library writes and reads numbers
        // with a comma as well: nothing of the program may follow it.
        if (std::string(std::localeconv()->decimal_point) != ",")
            qWarning("ru_RU.UTF-8 is not installed: the C library keeps its '.'");
    }

    void tolerancesOpenInTheRegionalForm() {
        WindowHarness ui;
        const RegionalRules& rules = ui.window.workbench().regional;
        QCOMPARE(rules.decimalSeparator, std::string(","));
        QCOMPARE(rules.groupSeparator, std::string("\u00A0"));
        QCOMPARE(ui.window.field(FieldId::angleTolerance)->text(), QStringLiteral("20"));
        QCOMPARE(ui.window.field(FieldId::absoluteTolerance)->text(), QStringLiteral("0,10"));
        QCOMPARE(ui.window.field(FieldId::relativeTolerance)->text(), QStringLiteral("3000"));
        QCOMPARE(ui.window.workbench().field(FieldId::absoluteTolerance), std::string("0,10"));
        ui.saveScreenshot(QStringLiteral("russian-desktop-start"));
    }

    // Buttons only, as a new user would press them; no message but the expected ones.
    void sampleJobRunsWithNoTypedText() {
        ScratchDirectory scratch;
        WindowHarness ui;
        const auto file = [&](const char* name) {
            return FileBytes(QDir(scratch.path()).filePath(QString::fromUtf8(name)));
        };
        ui.screen.choose(scratch.localPath());
        ui.screen.answer(true);
        for (CommandId id : {CommandId::CreateSampleData, CommandId::ReadCatalogue, CommandId::ReadStatement,
                             CommandId::ComputeTraverse})
            ui.click(id);
        QCOMPARE(file("Obcat.txt"), GoldenFile("sample_Obcat_normalised.txt"));
        QCOMPARE(file("Kvdat.txt"), GoldenFile("sample_Kvdat_normalised.txt"));
        QCOMPARE(file("Kvlin.txt"), GoldenFile("sample_Kvlin.txt"));
        QVERIFY(file("Kvlst.txt").endsWith(GoldenFile("sample_pass3_section.txt")));

        for (CommandId id :
             {CommandId::OpenSignOff, CommandId::RecordSignOff, CommandId::MakePrintableStatement})
            ui.click(id);
        QCOMPARE(file("Kvlst.txt"), GoldenFile("sample_printable_statement.txt"));
        ui.click(CommandId::MakeWordReport);
        QCOMPARE(file("Kvlin.txt.doc"), GoldenFile("sample_printable_statement.txt"));
        ui.click(CommandId::AppendComputedPoints);
        QByteArray catalogue = GoldenFile("sample_Obcat_normalised.txt");
        catalogue.replace(0, 6, "     14");
        QCOMPARE(file("Obcat.txt"), catalogue + kComputedPoints);

        const std::vector<std::string> shown{
            "choose-directory Выберите или создайте рабочий каталог -> " + scratch.localPath(),
            "message: Рабочий каталог сеанса:\r\n" + scratch.localPath() +
                "\r\n\r\n(в каталоге нет файлов *.txt и *.bak)",
            "focus CreateSampleData",
            "question TEST: Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ? -> yes",
            "message: В каталоге созданы тестовые файлы Obcat.txt и Kvdat.txt",
            "focus ReadCatalogue",
            "focus ReadStatement",
        };
        QCOMPARE(ui.screen.takeTranscript(), shown);
        ui.saveScreenshot(QStringLiteral("russian-desktop-after-job"));
    }

    // A point where the rules want the comma: the described error, and below it the comma named.
    void aPointTypedWhereACommaIsDueIsRefusedWithTheReason() {
        ScratchDirectory scratch;
        WindowHarness ui;
        ui.screen.choose(scratch.localPath());
        ui.screen.answer(true);
        ui.click(CommandId::CreateSampleData);
        ui.screen.takeTranscript();
        ui.type(FieldId::absoluteTolerance, QStringLiteral("0.10"));
        ui.click(CommandId::ComputeTraverse);
        QCOMPARE(ui.screen.takeTranscript(),
                 std::vector<std::string>{"error: \"0.10\" is an invalid float\r\nПо региональным настройкам "
                                          "десятичный разделитель: запятая \",\"; точка и разделитель групп "
                                          "разрядов (неразрывный пробел) не допускаются."});
    }
};

KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(RussianDesktopTest, "ru_RU.UTF-8")
#include "russian_desktop_test.moc"
