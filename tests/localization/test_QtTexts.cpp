// Qt's own dialogs speak the language the practitioner chose: the file
// dialog's "Look in", "File name", "Files of type", its buttons and hints.
#include "Dialogs.h"
#include "QtTexts.h"
#include "ShownTexts.h"
#include "TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What the save dialog shows as the program opens it, the dialog closed
// again unanswered. The folder it looks in is the user's own path, left out.
QStringList saveDialogTexts(const SaveFileRequest& request) {
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        for (const QString& text : ShownTexts(dialog))
            if (!text.startsWith(QLatin1String("lookInCombo: ")))
                texts << text;
        dialog->reject();
    });
    poll.start(10);
    EXPECT_EQ(Dialogs::GetSaveFileName(request), QString());
    return texts;
}

} // namespace

TEST(QtTexts, FileDialogsSpeakTheChosenLanguage) {
    TempHome home;
    const struct {
        const char* locale;
        const char* caption;
        const char* filter;
        const char* cancel; // Qt's own word for the button
    } cases[] = {
        {"ru_RU", "Сохранить файл", "Электронная таблица (*.xlsx)", "Отмена"},
        {"C", "Save file", "Spreadsheet (*.xlsx)", "Cancel"},
        {"en_GB", "Save file", "Spreadsheet (*.xlsx)", "Cancel"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QLatin1String(c.locale));
        ASSERT_TRUE(UseQtTexts(locale)) << c.locale << ": no Qt translation installed";
        SaveFileRequest request;
        request.objectName = QStringLiteral("SD2");
        request.caption = QString::fromUtf8(c.caption);
        request.nameFilter = QString::fromUtf8(c.filter);
        request.directory = home.File(QString());
        const QStringList texts = saveDialogTexts(request);
        ASSERT_FALSE(texts.isEmpty()) << c.locale;
        const bool english = locale.language() != QLocale::Russian;
        QStringList foreign;
        for (const QString& text : texts) {
            const QString shown = text.section(QStringLiteral(": "), 1);
            if (!(english ? CyrillicWords(shown) : EnglishWords(shown)).isEmpty())
                foreign << text;
        }
        EXPECT_TRUE(foreign.isEmpty()) << c.locale << ":\n" << foreign.join(QLatin1Char('\n')).toStdString();
        const QRegularExpression cancel(QStringLiteral(": %1$").arg(QString::fromUtf8(c.cancel)));
        EXPECT_FALSE(texts.filter(cancel).isEmpty()) << c.locale << ":\n"
                                                     << texts.join(QLatin1Char('\n')).toStdString();
    }
    UseQtTexts(QLocale::c());
}

// The program's file dialogs in Russian: a folder's kind is Qt's own Russian
// word, its date is written as the Russian locale writes it, the list's
// columns and the side panel show their entries whole, and a dialog given no
// folder opens in the home.
TEST(QtTexts, FileDialogsNameKindsAndDatesInTheChosenLanguageAndOpenAtHome) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("Photos"))));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    ASSERT_TRUE(UseQtTexts(russian)) << "no Qt translation installed";
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    QFileDialog dialog;
    Dialogs::PrepareFileDialog(dialog);
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(QDir::homePath()).canonicalPath());
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    QModelIndex photos;
    // The folder's entries are read in the background: a bounded wait for them.
    for (int tries = 0; tries < 500 && !photos.isValid(); ++tries) {
        QTest::qWait(10);
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row)
            if (model->index(row, 0, root).data().toString() == QLatin1String("Photos"))
                photos = model->index(row, 0, root);
    }
    ASSERT_TRUE(photos.isValid());
    EXPECT_EQ(photos.siblingAtColumn(2).data().toString(), QStringLiteral("Папка"));
    const QDateTime modified = QFileInfo(home.File(QStringLiteral("Photos"))).lastModified();
    EXPECT_EQ(photos.siblingAtColumn(3).data().toString(), russian.toString(modified, QLocale::ShortFormat));
    // The kind and the date, and their headings, are shown whole.
    const QAbstractItemView* view = list;
    for (int column : {2, 3})
        EXPECT_GE(list->header()->sectionSize(column),
                  std::max(view->sizeHintForColumn(column), list->header()->sectionSizeHint(column)))
            << column;
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(side, nullptr);
    EXPECT_GE(side->viewport()->width(), side->sizeHintForColumn(0));
    dialog.reject();
    UseQtTexts(QLocale::c());
    EXPECT_EQ(QLocale(), QLocale::c());
}
