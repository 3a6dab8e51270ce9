#include "app/qt/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace kvlin {

bool SetUpApplication(QApplication& app) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The program keeps nothing between runs, but Qt's file dialogs would read and write their history
    // in a settings file of the user's. Pointed where no file can be made, they find none and leave none.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace kvlin
