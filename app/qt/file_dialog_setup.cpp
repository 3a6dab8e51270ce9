#include "app/qt/file_dialog_setup.h"

#include "app/qt/dialog_size.h"
#include "app/qt/file_type_names.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace kvlin {

void SetUpFileDialog(QFileDialog& dialog, const QWidget* window, FileTypeNames& types) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&types);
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
