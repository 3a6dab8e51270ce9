#include "app/qt/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace kvlin {

bool SetUpApplication(QApplication& app) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The program keeps nothing between runs, but Qt's file dialogs would read and write their history
    // in a settings file of the user's. Pointed where no file can be made, they find none and leave none.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    // The descriptions of the system's MIME data, the types in Qt's file dialogs, come in Qt's default
    // language, and so do the dialogs' sizes and dates (file_dialog_setup.cpp). The window takes its
    // number rules from the system's settings (QLocale::system()): this leaves them alone.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace kvlin
