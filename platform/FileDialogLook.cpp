#include "Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace {

// The columns of Qt's file system model.
constexpr int KindColumn = 2;
constexpr int DateColumn = 3;

// Qt's model names a kind by the system's file type texts ("Folder", "JPEG
// image") and writes dates in the system's locale, whatever language the
// program speaks; this names them as the language chosen does.
class ChosenLanguageFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || (index.column() != KindColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == DateColumn)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        return QCoreApplication::translate("QFileDialog", info.isDir() ? "Folder" : "File");
    }
};

// The side panel as wide as its widest entry ("Computer" in the language
// chosen), so no entry is cut.
void widenSidePanel(QFileDialog& dialog) {
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!side || !side->model())
        return;
    const int needed = side->sizeHintForColumn(0) + 2 * side->frameWidth() + side->spacing() * 2 + 8;
    side->setMinimumWidth(needed);
    if (auto* splitter = qobject_cast<QSplitter*>(side->parentWidget())) {
        QList<int> sizes = splitter->sizes();
        if (!sizes.isEmpty() && sizes.front() < needed) {
            const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
            sizes.front() = needed;
            if (sizes.size() > 1)
                sizes.back() = std::max(0, total - needed);
            splitter->setSizes(sizes);
        }
    }
}

// The size, kind and date columns as wide as their headings and entries are
// written in the language chosen (a Russian date and "Дата изменения" are
// longer than the English ones, and were cut); the name takes the rest.
void fitListColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

void Dialogs::PrepareFileDialog(QFileDialog& dialog) {
    // Qt's own dialog: it speaks the language chosen, as a desktop's would not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.directory().absolutePath() == QDir::currentPath())
        dialog.setDirectory(QDir::homePath());
    dialog.setProxyModel(new ChosenLanguageFiles(&dialog));
    fitListColumns(dialog);
    widenSidePanel(dialog);
}
