// The Qt side of the screen operations: the boxes and dialogs the commands open, the filter list of
// the open-file dialog, and the regional number rules taken from a locale.
#include "app/qt/file_filter.h"
#include "app/qt/qt_screen.h"
#include "app/qt/regional_rules.h"
#include "core/text/errors.h"
#include "tests/window/support/window_harness.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace kvlin;
using namespace kvlin::test;

namespace {

// Runs `act` on the modal box or dialog as soon as it is up (the caller then opens it and waits).
void WhenModalShows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

QStringList ButtonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->buttons())
        texts << button->text();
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
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = ButtonTexts(box);
            box->buttons().front()->click();
        });
        screen.showMessage("Рабочий каталог сеанса:\r\n/data\r\n\r\nObcat.txt\r\n");
        QCOMPARE(title, QStringLiteral("KV_lin_m"));
        QCOMPARE(text, QString::fromUtf8("Рабочий каталог сеанса:\n/data\n\nObcat.txt\n"));
        QCOMPARE(buttons, QStringList{"OK"});
    }

    void questionHasItsCaptionAndYesNo() {
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title;
        QStringList buttons;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            buttons = ButtonTexts(box);
            QTest::keyClick(box, Qt::Key_Return); // Yes is the default button
        });
        QVERIFY(screen.askYesNo("Создать тестовый пример в файлах Obcat.txt и Kvdat.txt ?", "TEST"));
        QCOMPARE(title, QStringLiteral("TEST"));
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(QString::fromUtf8("Да")) && buttons.contains(QString::fromUtf8("Нет")));

        WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!screen.askYesNo("В каталоге уже есть файл Kvdat.txt Перезаписать?", "TEST"));
    }

    void openFileDialogOffersTheFiltersAndGivesTheFullPath() {
        ScratchDirectory scratch;
        QFile file(QDir(scratch.path()).filePath(QStringLiteral("Kvdat.bak")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title, directory, selectedFilter;
        QStringList filters;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            dialog->selectFile(QStringLiteral("Kvdat.bak"));
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Choose button does
        });
        const auto chosen = screen.askForFile("Откройте файл",
                                              "Текстовые файлы (*.txt;*.bak)|*.txt;*.bak|Все файлы (*.*)|*.*",
                                              1, scratch.localPath());
        QCOMPARE(title, QString::fromUtf8("Откройте файл"));
        QCOMPARE(directory, QDir(scratch.path()).absolutePath());
        QCOMPARE(filters.size(), 2);
        QCOMPARE(selectedFilter, QString::fromUtf8("Текстовые файлы (*.txt *.bak)"));
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), QDir(scratch.path()).filePath(QStringLiteral("Kvdat.bak")));

        WhenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!screen.askForFile("Откройте файл", "Все файлы (*.*)|*.*", 1, scratch.localPath()));
    }

    void directoryChooserCanMakeADirectory() {
        ScratchDirectory scratch;
        QWidget window;
        QtScreen screen(&window, [](CommandId) {});
        QString title;
        bool canMakeDirectory = false;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            const auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            canMakeDirectory = dialog->fileMode() == QFileDialog::Directory && newFolder &&
                               newFolder->isVisible() && newFolder->isEnabled();
            QDir(scratch.path()).mkdir(QStringLiteral("job"));
            // Typed into the name field, as a user would: selectFile leaves that field alone whenever it
            // already has the focus, which depends on when the dialog's window became active.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("job"));
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Choose button does
        });
        const auto chosen =
            screen.chooseDirectory("Выберите или создайте рабочий каталог", scratch.localPath());
        QCOMPARE(title, QString::fromUtf8("Выберите или создайте рабочий каталог"));
        QVERIFY(canMakeDirectory);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), QDir(scratch.path()).filePath(QStringLiteral("job")));

        WhenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!screen.chooseDirectory("Выберите или создайте рабочий каталог", scratch.localPath()));
    }
};

QTEST_MAIN(QtScreenTest)
#include "qt_screen_test.moc"
