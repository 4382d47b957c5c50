// The shipped reference tables as the tables panel's browser lays them out,
// at the width the panel gives its page in the default window and in a
// maximised one on a 1280 screen: no word is broken inside itself (a break
// after a hyphen between two words is fine; a point's name keeps its
// hyphen), and every table fits the page.
#include "MainUnit.h"
#include "TablePanel.h"
#include "TableUnit.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The words of the page's table cells that its layout spreads over more than
// one line, the point names among them that break at all, and how many
// tables are wider than the page.
const char* const Layout = R"(
(() => {
  const broken = [];
  const lineCount = (range) => new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
  for (const cell of document.querySelectorAll('th, td')) {
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      // A line may end after a hyphen: "Точка-" and "хозяин" are words of their own.
      const word = /[^\s-]+-?/g;
      for (let m = word.exec(node.data); m; m = word.exec(node.data)) {
        const range = document.createRange();
        range.setStart(node, m.index);
        range.setEnd(node, m.index + m[0].length);
        if (lineCount(range) > 1)
          broken.push(m[0]);
      }
    }
  }
  for (const kept of document.querySelectorAll('span.keep')) {
    const range = document.createRange();
    range.selectNodeContents(kept);
    if (lineCount(range) > 1)
      broken.push(kept.textContent);
  }
  const wide = [...document.querySelectorAll('table')]
                   .filter((t) => t.getBoundingClientRect().right > document.documentElement.clientWidth).length;
  return JSON.stringify({broken: broken, wide: wide});
})()
)";

// The width of the page in the tables panel of the main window at `size`.
int pageWidth(QSize size) {
    TempHome home;
    SeedUserData();
    Form1 = new TForm1;
    Form1->resize(size);
    Form1->show();
    ShowTablePanel(Form1);
    QApplication::processEvents();
    const int width = Form1->Panel<TTablePanel>()->BrowserPanel->contentsRect().width();
    delete Form1;
    Form1 = nullptr;
    return width;
}

QJsonObject laidOut(QWebEngineView& view, const QString& file) {
    bool loaded = false;
    const auto connection = QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { loaded = true; });
    view.load(QUrl::fromLocalFile(file));
    const QDeadlineTimer deadline(60000);
    while (!loaded && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(connection);
    EXPECT_TRUE(loaded) << file.toStdString();
    QString result;
    view.page()->runJavaScript(QString::fromUtf8(Layout), [&](const QVariant& v) { result = v.toString(); });
    while (result.isEmpty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return QJsonDocument::fromJson(result.toUtf8()).object();
}

} // namespace

TEST(TablePages, NoWordBreaksAndEveryTableFitsAtTheWindowsWidths) {
    for (const QSize window : {QSize(1020, 600), QSize(1280, 800)}) {
        const int width = pageWidth(window);
        ASSERT_GT(width, 400) << window.width();
        QWebEngineView view;
        view.resize(width, 500);
        view.show();
        for (const char* language : {"English", "Russian"}) {
            const QDir folder(QStringLiteral(PROGRAM_DATA "/Tables") + QLatin1String(language));
            const QStringList pages = folder.entryList({QStringLiteral("*.htm")});
            ASSERT_EQ(pages.size(), 5) << language;
            for (const QString& page : pages) {
                const std::string name = std::string(language) + "/" + page.toStdString() + " at " +
                                         std::to_string(width) + " pixels";
                const QJsonObject layout = laidOut(view, folder.filePath(page));
                ASSERT_TRUE(layout.contains(QStringLiteral("broken"))) << name;
                QStringList broken;
                for (const QJsonValue& word : layout.value(QStringLiteral("broken")).toArray())
                    broken << word.toString();
                EXPECT_TRUE(broken.isEmpty()) << name << ": " << broken.join(QStringLiteral(", ")).toStdString();
                EXPECT_EQ(layout.value(QStringLiteral("wide")).toInt(), 0) << name;
            }
        }
    }
}
