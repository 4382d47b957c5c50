#include "CheckList.h"
#include "SkinStyle.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int EntryHeight = 16;

const QStringList Entries = {QStringLiteral("Cough"), QStringLiteral("Palpitations on effort"),
                             QStringLiteral("Swelling")};

// A shown list of the three entries, none ticked.
struct ShownList {
    QWidget window;
    TCheckList* list = new TCheckList(EntryHeight, &window);

    ShownList() {
        list->setGeometry(10, 10, 200, Entries.size() * EntryHeight + 6);
        list->SetEntries(Entries);
        window.resize(220, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString ticks() const {
        QString text;
        for (int i = 0; i < list->count(); ++i)
            text += list->checkState(i) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }

    QPoint boxOf(int entry) const {
        const QRect place = list->EntryRect(entry);
        return QPoint(place.left() + 8, place.center().y());
    }

    QPoint textOf(int entry) const { return list->EntryRect(entry).center(); }
};

} // namespace

// A click on an entry's box ticks or unticks it; a click on its text or below
// the last entry does not. Space ticks the entry last clicked or reached by
// the arrow keys.
TEST(CheckList, ClicksOnTheBoxAndSpaceTickAnEntry) {
    ShownList shown;
    QTest::mouseClick(shown.list, Qt::LeftButton, Qt::NoModifier, shown.boxOf(1));
    EXPECT_EQ(shown.ticks(), QStringLiteral("010"));
    QTest::mouseClick(shown.list, Qt::LeftButton, Qt::NoModifier, shown.textOf(2));
    EXPECT_EQ(shown.ticks(), QStringLiteral("010"));
    QTest::mouseClick(shown.list, Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, shown.list->contentsRect().bottom() - 1));
    EXPECT_EQ(shown.ticks(), QStringLiteral("010"));
    QTest::mouseClick(shown.list, Qt::RightButton, Qt::NoModifier, shown.boxOf(0));
    EXPECT_EQ(shown.ticks(), QStringLiteral("010"));

    shown.list->setFocus();
    QTest::keyClick(shown.list, Qt::Key_Space);
    EXPECT_EQ(shown.ticks(), QStringLiteral("011")) << "the entry whose text was clicked is current";
    QTest::keyClick(shown.list, Qt::Key_Up);
    QTest::keyClick(shown.list, Qt::Key_Space);
    EXPECT_EQ(shown.ticks(), QStringLiteral("001"));
    QTest::mouseClick(shown.list, Qt::LeftButton, Qt::NoModifier, shown.boxOf(2));
    EXPECT_EQ(shown.ticks(), QStringLiteral("000"));

    // New entries come unticked, with none current.
    shown.list->setCheckState(0, Qt::Checked);
    shown.list->SetEntries(Entries);
    QTest::keyClick(shown.list, Qt::Key_Space);
    EXPECT_EQ(shown.ticks(), QStringLiteral("000"));
    shown.list->setCheckState(1, Qt::Checked);
    shown.list->ClearChecks();
    EXPECT_EQ(shown.ticks(), QStringLiteral("000"));
}

// Drawn as one widget, the list looks as a list view of the same checkable
// entries does under the program's style, ticked or not.
TEST(CheckList, LooksAsAListViewOfTheSameEntries) {
    TSkinStyle style{SkinColours()};
    QWidget window;
    window.setStyle(&style);
    auto* list = new TCheckList(EntryHeight, &window);
    auto* view = new QListWidget(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{list, view})
        w->setStyle(&style);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->SetEntries(Entries);
    for (const QString& text : Entries) {
        auto* item = new QListWidgetItem(text, view);
        item->setSizeHint(QSize(0, EntryHeight));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setCheckState(1, Qt::Checked);
    view->item(1)->setCheckState(Qt::Checked);
    list->setGeometry(0, 0, 180, 60);
    view->setGeometry(0, 70, 180, 60);
    window.resize(200, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(list->grab().toImage(), view->grab().toImage());
}
