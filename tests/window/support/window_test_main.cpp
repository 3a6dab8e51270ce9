#include "tests/window/support/window_test_main.h"

#include <QFile>

namespace kvlin::test {

void PrepareWindowTestProcess(const char* locale, const QTemporaryDir& settings) {
    qputenv("LC_ALL", locale);
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
}

} // namespace kvlin::test
