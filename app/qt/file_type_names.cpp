#include "app/qt/file_type_names.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace kvlin {

FileTypeNames::FileTypeNames()
    : folder_(QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment()) {}

QString FileTypeNames::type(const QFileInfo& info) const {
    if (info.isDir() && !folder_.isEmpty())
        return folder_;
    return QFileIconProvider::type(info);
}

} // namespace kvlin
