#include "app/qt/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kvlin {

bool SetUpApplication(QApplication& app) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace kvlin
