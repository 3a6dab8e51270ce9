#include "tests/window/support/job_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvlin::test {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray GoldenFile(const char* name) {
    const QDir data(QStringLiteral(KVLIN_TEST_DATA));
    QFile file(data.filePath(QString::fromUtf8(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("golden file %s cannot be read", qPrintable(file.fileName()));
    return file.readAll();
}

QStringList FileNames(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString AsPaneText(const QByteArray& fileBytes) {
    QString text = QString::fromUtf8(fileBytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace kvlin::test
