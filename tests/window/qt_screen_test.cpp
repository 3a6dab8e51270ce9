// The Qt side of the screen operations: the boxes and dialogs the commands open, with Qt's own texts
// in Russian (the types, sizes and dates of the files listed too) and at two thirds of the screen, the
// filter list of the open-file dialog, a box that fits the screen however many files it lists, and the
// regional number rules taken from a locale.
#include "app/qt/file_filter.h"
#include "app/qt/qt_screen.h"
#include "app/qt/regional_rules.h"
#include "app/working_directory.h"
#include "core/text/errors.h"
#include "tests/window/support/modal_watch.h"
#include "tests/window/support/window_harness.h"
#include "tests/window/support/window_test_main.h"

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace kvlin;
using namespace kvlin::test;

namespace {

QStringList ButtonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->buttons())
        texts << button->text();
    return texts;
}

// The texts of a dialog's buttons and labels, as the user reads them.
QStringList DialogTexts(const QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

} // namespace

class QtScreenTest : public QObject {
    Q_OBJECT

private slots:
    void fileFiltersBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("text files and all files")
            << QString::fromUtf8("Текстовые файлы (*.txt;*.bak)|*.txt;*.bak|Все файлы (*.*)|*.*")
            << QStringList{QString::fromUtf8("Текстовые файлы (*.txt *.bak)"),
                           QString::fromUtf8("Все файлы (*)")};
        QTest::newRow("no brackets in the description")
            << "Listings|*.lst" << QStringList{"Listings (*.lst)"};
        QTest::newRow("blanks and empty patterns") << "Data| *.a ;;*.b" << QStringList{"Data (*.a *.b)"};
        QTest::newRow("description without patterns") << "Anything" << QStringList{"Anything (*)"};
    }
    void fileFiltersBecomeQtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(filter.toStdString()), expected);
    }

    void regionalRulesComeFromTheLocale() {
        const RegionalRules comma = RegionalRulesOf(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(comma.decimalSeparator, std::string(","));
        QCOMPARE(comma.groupSeparator, std::string("\u00A0"));
        QCOMPARE(ConvertTypedNumber("593000,5", comma), 593000.5);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ConvertTypedNumber("593000.5", comma));

        const RegionalRules point = RegionalRulesOf(QLocale::c());
        QCOMPARE(point.decimalSeparator, std::string("."));
        QCOMPARE(point.groupSeparator, std::string(","));
        QCOMPARE(ConvertTypedNumber("593000.5", point), 593000.5);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ConvertTypedNumber("593000,5", point));
    }

    void messageBoxHasTheProgramNameAndOneButton() {
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title, text;
        QStringList buttons;
        ModalWatch watch([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = ButtonTexts(box);
            box->buttons().front()->click();
        });
        screen.showMessage("Рабочий каталог сеанса:\r\n/data\r\n\r\nObcat.txt\r\n");
        QVERIFY(watch.acted());
        QCOMPARE(title, QStringLiteral("KV_lin_m"));
        QCOMPARE(text, QString::fromUtf8("Рабочий каталог сеанса:\n/data\n\nObcat.txt\n"));
        QCOMPARE(buttons, QStringList{"OK"});
    }

    // Qt's own Yes and No, in Russian whatever the system's language (these tests run under C.UTF-8):
    // Qt's translations are loaded as the program loads them.
    void questionHasItsCaptionAndRussianYesNo() {
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title, yes, no;
        QStringList buttons;
        ModalWatch watch([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            buttons = ButtonTexts(box);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            SaveScreenshot(box, "question-box");
            QTest::keyClick(box, Qt::Key_Return); // Yes is the default button
        });
        QVERIFY(screen.askYesNo("Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ?", "TEST"));
        QCOMPARE(title, QStringLiteral("TEST"));
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(yes, QString::fromUtf8("&Да"));
        QCOMPARE(no, QString::fromUtf8("&Нет"));

        ModalWatch escape([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!screen.askYesNo("В каталоге уже есть файл Kvdat.txt Перезаписать?", "TEST"));
        QVERIFY(escape.acted());
    }

    // The question that offers Cancel too: Yes by Return, Cancel by Escape (closing the box), No by its
    // button.
    void questionWithCancelHasItsThreeButtons() {
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title;
        QStringList buttons;
        ModalWatch returnKey([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            buttons = ButtonTexts(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(screen.askYesNoCancel("Записать их перед выходом?", "Выход") == Answer::Yes);
        QCOMPARE(title, QString::fromUtf8("Выход"));
        QCOMPARE(buttons.size(), 3);
        for (const char* text : {"&Да", "&Нет", "Отмена"})
            QVERIFY2(buttons.contains(QString::fromUtf8(text)), text);

        QVERIFY(returnKey.acted());

        ModalWatch escape([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(screen.askYesNoCancel("Записать их перед выходом?", "Выход") == Answer::Cancel);
        QVERIFY(escape.acted());

        ModalWatch noButton([](QWidget* modal) {
            for (QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons())
                if (button->text() == QString::fromUtf8("&Нет"))
                    button->click();
        });
        QVERIFY(screen.askYesNoCancel("Записать их перед выходом?", "Выход") == Answer::No);
        QVERIFY(noButton.acted());
    }

    // Nothing is kept between runs: the dialogs leave no settings file where Qt would put one.
    void dialogsLeaveNoSettingsFile() {
        ScratchDirectory scratch;
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        ModalWatch cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!screen.askForFile("Откройте файл", "Все файлы (*.*)|*.*", 1, scratch.localPath()));
        QVERIFY(cancel.acted());
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!config.isEmpty());
        QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The file name is typed into the dialog's name field, which has the keyboard focus once the dialog
    // is active, and the dialog is accepted as its Open button does.
    void openFileDialogOffersTheFiltersAndGivesTheFullPath() {
        ScratchDirectory scratch;
        QFile file(QDir(scratch.path()).filePath(QStringLiteral("Kvdat.bak")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(499, 'x'));
        file.close();
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("job")));
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title, directory, selectedFilter;
        QStringList filters, texts, types, details;
        QSize size;
        ModalWatch watch([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            texts = DialogTexts(dialog);
            size = dialog->size();
            // The type column, as the dialog fills it from a thread of its own.
            const auto* files = dialog->findChild<QFileSystemModel*>();
            QVERIFY(files);
            for (const char* name : {"job", "Kvdat.bak"}) {
                const QModelIndex type =
                    files->index(QDir(scratch.path()).filePath(QString::fromLatin1(name)), 2);
                QTRY_VERIFY(!type.data().toString().isEmpty());
                types << type.data().toString();
            }
            // The size and the date as the list shows them.
            QVERIFY(dialog->proxyModel());
            const QModelIndex backup = files->index(file.fileName());
            for (int column : {1, 3})
                details
                    << dialog->proxyModel()->mapFromSource(backup.siblingAtColumn(column)).data().toString();
            SaveScreenshot(dialog, "open-file-dialog");
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name && name->hasFocus());
            QTest::keyClicks(name, QStringLiteral("Kvdat.bak"));
            static_cast<QDialog*>(dialog)->accept(); // as the Open button does
        });
        const auto chosen = screen.askForFile("Откройте файл",
                                              "Текстовые файлы (*.txt;*.bak)|*.txt;*.bak|Все файлы (*.*)|*.*",
                                              1, scratch.localPath());
        QCOMPARE(title, QString::fromUtf8("Откройте файл"));
        QCOMPARE(directory, QDir(scratch.path()).absolutePath());
        QCOMPARE(filters.size(), 2);
        QCOMPARE(selectedFilter, QString::fromUtf8("Текстовые файлы (*.txt *.bak)"));
        for (const char* text : {"&Открыть", "Отмена", "Перейти к:", "&Имя файла:", "Типы файлов:"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), QDir(scratch.path()).filePath(QStringLiteral("Kvdat.bak")));
        // The types in Russian from the system's MIME data, whatever the language of the desktop.
        QCOMPARE(types, QStringList({QString::fromUtf8("Папка"), QString::fromUtf8("Резервная копия")}));
        // So are the file's size and date (here on a C.UTF-8 desktop, where Qt would write "499 bytes").
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QCOMPARE(details,
                 QStringList({russian.formattedDataSize(499),
                              russian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat)}));
        QVERIFY(!details.join(u' ').contains(QStringLiteral("bytes")));
        // Two thirds of the screen's free area (1600 x 900), not Qt's 636 x 412.
        const QSize free = window.screen()->availableGeometry().size();
        QVERIFY2(qAbs(size.width() - free.width() * 2 / 3) <= 1 &&
                     qAbs(size.height() - free.height() * 2 / 3) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

        ModalWatch cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!screen.askForFile("Откройте файл", "Все файлы (*.*)|*.*", 1, scratch.localPath()));
        QVERIFY(cancel.acted());
    }

    // The chooser offers its button that makes a directory; a directory is chosen by typing its name.
    void directoryChooserCanMakeADirectory() {
        ScratchDirectory scratch;
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("job")));
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title;
        QStringList texts;
        bool canMakeDirectory = false;
        ModalWatch watch([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            texts = DialogTexts(dialog);
            const auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            canMakeDirectory = dialog->fileMode() == QFileDialog::Directory && newFolder &&
                               newFolder->isVisible() && newFolder->isEnabled();
            SaveScreenshot(dialog, "directory-chooser");
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name && name->hasFocus());
            QTest::keyClicks(name, QStringLiteral("job"));
            static_cast<QDialog*>(dialog)->accept(); // as the Choose button does
        });
        const auto chosen =
            screen.chooseDirectory("Выберите или создайте рабочий каталог", scratch.localPath());
        QCOMPARE(title, QString::fromUtf8("Выберите или создайте рабочий каталог"));
        QVERIFY(canMakeDirectory);
        for (const char* text : {"&Выбрать", "Отмена", "Перейти к:", "Каталог:"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), QDir(scratch.path()).filePath(QStringLiteral("job")));

        ModalWatch cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!screen.chooseDirectory("Выберите или создайте рабочий каталог", scratch.localPath()));
        QVERIFY(cancel.acted());
    }

    // A working directory of five hundred files: the session message lists twenty and its box, OK button
    // included, fits a 1366 x 768 screen with room for a title bar and a panel.
    void sessionMessageOfAFullDirectoryFitsTheScreen() {
        ScratchDirectory scratch;
        for (int i = 0; i < 500; ++i) {
            QFile file(
                QDir(scratch.path()).filePath(QStringLiteral("survey%1.txt").arg(i, 3, 10, QChar(u'0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        Workbench ui(screen);
        QSize size;
        QRect ok;
        QString text;
        ModalWatch watch([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            size = box->frameGeometry().size();
            ok = QRect(box->buttons().front()->mapTo(box, QPoint(0, 0)), box->buttons().front()->size());
            text = box->text();
            SaveScreenshot(box, "session-message-full-directory");
            box->buttons().front()->click();
        });
        SetWorkingDirectory(ui, scratch.localPath() + "/*.*");
        QVERIFY(watch.acted());
        QVERIFY(text.endsWith(QString::fromUtf8("survey019.txt\n… и ещё файлов: 480\n")));
        QVERIFY2(size.height() <= 768 - 100, qPrintable(QString::number(size.height())));
        QVERIFY(size.width() <= 1366);
        QVERIFY(QRect(QPoint(0, 0), size).contains(ok));
    }
};

KVLIN_WINDOW_TEST_MAIN(QtScreenTest)
#include "qt_screen_test.moc"
