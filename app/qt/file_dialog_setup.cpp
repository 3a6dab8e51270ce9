#include "app/qt/file_dialog_setup.h"

#include "app/qt/dialog_size.h"
#include "app/qt/file_type_names.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace kvlin {

namespace {

// The columns of the dialog's file list.
constexpr int kSizeColumn = 1, kDateColumn = 3;

// The sizes and dates of the files in the language of the dialog's other texts. Qt writes them by the
// system's regional settings, in English words ("499 bytes", "4 Jan 2027") where those are not Russian;
// here they come in Qt's default language, which SetUpApplication makes Russian.
class FileDetailsInRussian : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale language;
        if (index.column() == kDateColumn)
            return language.toString(files->lastModified(file), QLocale::ShortFormat);
        if (files->isDir(file)) // folders have no size of their own
            return QIdentityProxyModel::data(index, role);
        return language.formattedDataSize(files->size(file));
    }
};

} // namespace

void SetUpFileDialog(QFileDialog& dialog, const QWidget* window, FileTypeNames& types) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&types);
    dialog.setProxyModel(new FileDetailsInRussian(&dialog)); // the dialog owns it
    SizeDialogForScreen(dialog, window);
    // The list of the detail view: name, size, type, date.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace kvlin
