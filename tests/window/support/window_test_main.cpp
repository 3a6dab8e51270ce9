#include "tests/window/support/window_test_main.h"

#include <QDir>
#include <QFile>

namespace kvlin::test {

void PrepareWindowTestProcess(const char* locale, const QTemporaryDir& settings, const QTemporaryDir& scratch,
                              QSize screen) {
    qputenv("LC_ALL", locale);
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    // Qt's offscreen platform makes one screen of 800 x 800 unless a description says otherwise.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !scratch.isValid())
        return;
    const QString description = QDir(scratch.path()).filePath(QStringLiteral("screens.json"));
    QFile file(description);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(description));
}

} // namespace kvlin::test
