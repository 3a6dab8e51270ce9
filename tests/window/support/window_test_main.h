#pragma once
// The main() of every window test program, in place of QTEST_MAIN. Before Qt starts, the process gets
// the regional settings the test names (C.UTF-8 unless it asks for others, so that no test depends on
// the machine's), a settings directory of its own, removed at its end, so that nothing Qt might keep
// there passes from one run to the next, and, on Qt's offscreen platform, a screen of the size the test
// names (1600 x 900, the screen the window is laid out for, unless it asks for another; the scale
// factor comes from QT_SCALE_FACTOR as on a desktop). Then the application is set up as the program
// sets it up (style, Qt's texts in Russian, no settings file).
#include "app/qt/application_setup.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace kvlin::test {

// The environment of the test process: LC_ALL, XDG_CONFIG_HOME, and the offscreen platform's screen
// (its description written into `scratch`).
void PrepareWindowTestProcess(const char* locale, const QTemporaryDir& settings, const QTemporaryDir& scratch,
                              QSize screen);

template <class Tests> int RunWindowTests(int argc, char** argv, const char* locale, QSize screen) {
    QTemporaryDir settings; // outlives the application, which writes Qt's settings when it ends
    QTemporaryDir scratch;
    PrepareWindowTestProcess(locale, settings, scratch, screen);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    if (!SetUpApplication(app))
        qWarning("Qt's Russian translations are not installed (qt6-translations-l10n)");
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace kvlin::test

#define KVLIN_WINDOW_TEST_MAIN_ON_SCREEN(Tests, locale, width, height)                                       \
    int main(int argc, char** argv) {                                                                        \
        return kvlin::test::RunWindowTests<Tests>(argc, argv, locale, QSize(width, height));                 \
    }
#define KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(Tests, locale)                                                      \
    KVLIN_WINDOW_TEST_MAIN_ON_SCREEN(Tests, locale, 1600, 900)
#define KVLIN_WINDOW_TEST_MAIN(Tests) KVLIN_WINDOW_TEST_MAIN_IN_LOCALE(Tests, "C.UTF-8")
