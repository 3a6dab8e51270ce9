#pragma once
// The main() of every window test program, in place of QTEST_MAIN. Before Qt starts, the process gets
// the regional settings the test names (C.UTF-8 unless it asks for others, so that no test depends on
// the machine's) and a settings directory of its own, removed at its end, so that nothing Qt might keep
// there passes from one run to the next. Then the application is set up as the program sets it up
// (style, Qt's texts in Russian, no settings file).
#include "app/qt/application_setup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace kvlin::test {

// The environment of the test process: LC_ALL and XDG_CONFIG_HOME.
void PrepareWindowTestProcess(const char* locale, const QTemporaryDir& settings);

template <class Tests> int RunWindowTests(int argc, char** argv, const char* locale) {
    QTemporaryDir settings; // outlives the application, which writes Qt's settings when it ends
    PrepareWindowTestProcess(locale, settings);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    if (!SetUpApplication(app))
        qWarning("Qt's Russian translations are not installed (qt6-translations-l10n)");
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace kvlin::test

#define KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(Tests, locale)                                                      \
    int main(int argc, char** argv) { return kvlin::test::RunWindowTests<Tests>(argc, argv, locale); }
#define KVLIN_WINDOW_TEST_MAIN(Tests) KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(Tests, "C.UTF-8")
