#pragma once
// The names of file types in Qt's file dialogs, in the language of the rest of their texts: the
// descriptions of the system's MIME data (shared-mime-info) in Qt's default language, which
// SetUpApplication makes Russian, and for folders the description of inode/directory, where Qt itself
// would write "Folder" whatever its translations. A dialog uses one for as long as it is open.
#include <QFileIconProvider>

namespace kvlin {

class FileTypeNames : public QFileIconProvider {
public:
    FileTypeNames();
    // Called on the file dialog's thread that gathers the files' details too.
    QString type(const QFileInfo& info) const override;

private:
    QString folder_;
};

} // namespace kvlin
