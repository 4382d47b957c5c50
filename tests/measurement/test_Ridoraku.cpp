#include "CheckList.h"
#include "DataUnit.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "MeasurementProgram.h"
#include "Paths.h"
#include "Ridoraku.h"
#include "RidorakuPanel.h"
#include "RiodorakuUnit.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

TEST(Ridoraku, ClassAndPercentOnTheCorridorsEdges) {
    const MeanCorridor mc{50, 5};
    const struct {
        int value;
        Conduction conduction;
        int percent;
    } cases[] = {
        {56, Conduction::High, 12},   {55, Conduction::Normal, 10},  {50, Conduction::Normal, 0},
        {49, Conduction::Normal, -2}, {45, Conduction::Normal, -10}, {44, Conduction::Low, -12},
        {47, Conduction::Normal, -6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Classify(c.value, mc), c.conduction) << c.value;
        EXPECT_EQ(PointPercent(c.value, mc.mean), c.percent) << c.value;
    }
    EXPECT_EQ(PointPercent(49, 30), 63);
    // A mean of 0 has no percentages.
    EXPECT_EQ(PointPercent(3, 0), std::nullopt);
    EXPECT_EQ(PointPercent(0, 0), std::nullopt);
}

TEST(Ridoraku, FilterCodesOfTheToggles) {
    // left, right, in, yang, high, low, all -> side, yin/yang, conduction
    const struct {
        bool t[7];
        int side, yinYang, conduction;
    } cases[] = {
        {{true, true, true, true, true, true, true}, 2, 2, 2},
        {{true, false, false, true, true, false, false}, 1, 0, 1},
        {{false, true, true, false, false, true, false}, 0, 1, 0},
        {{false, false, false, false, false, false, false}, -1, -1, -1},
        {{true, true, true, true, true, true, false}, 2, 2, 2},
        {{true, true, true, true, false, false, true}, 2, 2, 2},
    };
    for (const auto& c : cases) {
        const FilterCodes codes = FilterCodesOf(c.t[0], c.t[1], c.t[2], c.t[3], c.t[4], c.t[5], c.t[6]);
        EXPECT_EQ(codes.side, c.side);
        EXPECT_EQ(codes.yinYang, c.yinYang);
        EXPECT_EQ(codes.conduction, c.conduction);
    }
    const FilterCodes lowOnly = FilterCodesOf(true, true, true, true, false, true, false);
    EXPECT_TRUE(PointPasses(lowOnly, 1, 0, Conduction::Low));
    EXPECT_FALSE(PointPasses(lowOnly, 1, 0, Conduction::Normal));
    EXPECT_FALSE(PointPasses(lowOnly, 1, 0, Conduction::High));
    const FilterCodes leftYin = FilterCodesOf(true, false, true, false, true, true, true);
    EXPECT_TRUE(PointPasses(leftYin, 1, 1, Conduction::Normal));
    EXPECT_FALSE(PointPasses(leftYin, 0, 1, Conduction::Normal));
    EXPECT_FALSE(PointPasses(leftYin, 1, 0, Conduction::Normal));
    // The default 3 of a missing side passes only with both toggles on.
    EXPECT_TRUE(PointPasses(FilterCodesOf(true, true, true, true, true, true, true), 3, 3, Conduction::High));
    EXPECT_FALSE(PointPasses(leftYin, 3, 1, Conduction::Normal));
}

TEST(Ridoraku, SortIsStableInBothDirections) {
    std::array<TValue_mass, 24> entries;
    const int percents[] = {5, -3, 5, 0, -3, 12};
    for (int i = 0; i < 24; ++i) {
        entries[i].index = i;
        if (i < 6) {
            entries[i].text = QStringLiteral("x");
            entries[i].percent = percents[i];
        }
    }
    std::swap(entries[2], entries[10]); // an empty entry among the kept ones
    auto high = entries;
    SortValueMassEntries(high, true);
    QList<int> order;
    for (int i = 0; i < 6; ++i)
        order << high[i].index;
    EXPECT_EQ(order, (QList<int>{5, 0, 2, 3, 1, 4}));
    auto low = entries;
    SortValueMassEntries(low, false);
    order.clear();
    for (int i = 0; i < 6; ++i)
        order << low[i].index;
    EXPECT_EQ(order, (QList<int>{1, 4, 3, 0, 2, 5}));
    EXPECT_TRUE(low[6].text.isEmpty());
}

TEST(Ridoraku, MalformedPointSectionsAreFound) {
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("Dots24.INI")),
                                   "[1]\nid=LLU\ncolor=1;2;3;\nfirstH=A&B&#\n"
                                   "[2]\nid=XLU\ncolor=1;2;3;\n"
                                   "[3]\nid=rst\ncolor=1;2;\n"
                                   "[4]\nid=LPC\ncolor=1;2;3;\nfirstL=A&B\n"
                                   "[5]\nid=LPC\ncolor=1;2;3;\nseccondH=A&B#\n"
                                   "[6]\nid=LHT\ncolor=1;2;3;\nfirstH=#\nseccondL=\n");
    const TMemIniFile points(path);
    EXPECT_EQ(PointSectionFault(points, 1), QString());
    EXPECT_EQ(PointSectionFault(points, 2), QStringLiteral("id"));
    EXPECT_EQ(PointSectionFault(points, 3), QStringLiteral("color"));
    EXPECT_EQ(PointSectionFault(points, 4), QStringLiteral("firstL"));
    EXPECT_EQ(PointSectionFault(points, 5), QStringLiteral("seccondH"));
    EXPECT_EQ(PointSectionFault(points, 6), QString());
    EXPECT_EQ(PointSectionFault(points, 7), QStringLiteral("id"));
}

TEST(Ridoraku, ShippedPointFileIsComplete) {
    const TMemIniFile points(ProgramFolder() + QStringLiteral("Dots24.INI"));
    const TMemIniFile language(ProgramFolder() + QStringLiteral("Z6/languages/English.lang"));
    QSet<int> columns;
    for (int s = 1; s <= 24; ++s) {
        EXPECT_EQ(PointSectionFault(points, s), QString()) << s;
        const QString section = QString::number(s);
        columns.insert(TestValueIndex(points.ReadString(section, QStringLiteral("id"), QString())));
        EXPECT_EQ(points.ReadInteger(section, QStringLiteral("left"), 3), s <= 12 ? 1 : 0) << s;
        for (const char* key : {"meridian", "organ"})
            EXPECT_FALSE(language
                             .ReadString(QStringLiteral("language"),
                                         points.ReadString(section, QLatin1String(key), QString()), QString())
                             .isEmpty())
                << s << key;
        for (const char* list : {"firstH", "seccondH", "firstL", "seccondL"}) {
            const QStringList keys = points.ReadString(section, QLatin1String(list), QString())
                                         .remove(QLatin1Char('#'))
                                         .split(QLatin1Char('&'), Qt::SkipEmptyParts);
            EXPECT_FALSE(keys.isEmpty()) << s << list;
            for (const QString& key : keys)
                EXPECT_FALSE(language.ReadString(QStringLiteral("language"), key, QString()).isEmpty())
                    << key.toStdString();
        }
    }
    EXPECT_EQ(columns.size(), 24);
}

namespace {

class RidorakuPage : public MeasurementProgram {
protected:
    TRidorakuPanel* page() const { return Form1->Panel<TRidorakuPanel>(); }

    void enter() {
        Form1->RidorakuBtnClick();
        ASSERT_EQ(Form1->PanelId, 4);
    }

    // The page makes a row out of its view when it comes into view: the rows
    // are looked at once the practitioner scrolled through all of them, and
    // the view is back where it was.
    void rowsOutOfViewMade() const {
        QScrollBar* scroll = page()->RidorakuBox->verticalScrollBar();
        const int was = scroll->value();
        for (int at = 0; RyodorakuRowsDue() && at <= scroll->maximum(); at += std::max(1, scroll->pageStep()))
            scroll->setValue(at);
        scroll->setValue(scroll->maximum());
        scroll->setValue(was);
    }

    // Every row made in the row area, shown or not.
    QList<TRiodoracuFrame*> madeRows() const {
        rowsOutOfViewMade();
        return rowsMadeNow();
    }

    // The rows made so far, before the event loop runs again.
    QList<TRiodoracuFrame*> rowsMadeNow() const {
        QList<TRiodoracuFrame*> list;
        for (QObject* child : page()->RidorakuRows->children())
            if (auto* row = dynamic_cast<TRiodoracuFrame*>(child))
                list << row;
        return list;
    }

    // The rows on the page, top to bottom.
    QList<TRiodoracuFrame*> rows() const {
        rowsOutOfViewMade();
        return rowsOnPageNow();
    }

    // The rows on the page before the event loop runs again, top to bottom.
    QList<TRiodoracuFrame*> rowsOnPageNow() const {
        QList<TRiodoracuFrame*> list;
        for (TRiodoracuFrame* row : rowsMadeNow())
            if (!row->isHidden())
                list << row;
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return list;
    }

    QStringList pointNames() const {
        QStringList names;
        for (const TRiodoracuFrame* row : rows())
            names << row->PointName->text();
        return names;
    }

    void show() { ShowSymptomsClick(); }

    // Picks a date from the box as the user does.
    void pickDate(int index) {
        page()->RidorakuDate->setCurrentIndex(index);
        RidorakuDateChange();
    }

    // Read on a connection of its own: every answer stored is committed.
    QStringList symptomRows() {
        return committed(QStringLiteral("SELECT TRIM(CODE_CLIENT), TRIM(CODE_TEST), "
                                        "DATA FROM SYMPTOMS ORDER BY CODE_TEST"));
    }

    // Left LU 70 (high), left PC 30 (low), all else 50: mean 50, corridor 5.
    static TTestValues sample() {
        TTestValues v = filled(50);
        v[0] = 70;
        v[1] = 30;
        return v;
    }
};

} // namespace

TEST_F(RidorakuPage, AllPointsWithEveryToggleOnAndTheFilters) {
    TTestValues v = sample();
    v[2] = 40; // sum 1190: mean 49, corridor 4; LU high, PC and HT low
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), v);
    enter();
    ASSERT_EQ(rows().size(), 24);
    // High first: the highest percent at the top; equals keep their section
    // order.
    EXPECT_EQ(rows().first()->PointName->text(), QStringLiteral("H1 LU9 Taiyuan"));
    EXPECT_EQ(rows().first()->Percentage->text(), QStringLiteral("42%"));
    EXPECT_EQ(rows().first()->PointValue->text(), QStringLiteral("70/49"));
    EXPECT_EQ(rows()[1]->PointName->text(), QStringLiteral("H4 SI5 Yanggu"));
    EXPECT_EQ(rows()[2]->PointName->text(), QStringLiteral("H5 TH4 Yangchi"));
    EXPECT_EQ(rows()[22]->PointName->text(), QStringLiteral("H3 HT7 Shenmen"));
    EXPECT_EQ(rows().last()->PointName->text(), QStringLiteral("H2 PC7 Daling"));
    EXPECT_EQ(rows().last()->Percentage->text(), QStringLiteral("-38%"));
    // The low point shows the lists of deficiency, the others those of excess.
    EXPECT_EQ(rows().last()->FirstBox->text(0), QStringLiteral("Palpitations on effort"));
    EXPECT_EQ(rows().first()->FirstBox->text(0), QStringLiteral("Cough with thick phlegm"));
    // Lists of 5 and 3 items: both 16 x 5 + 5 high.
    EXPECT_EQ(rows().first()->FirstBox->height(), 85);
    EXPECT_EQ(rows().first()->SeccondBox->height(), 85);

    // Only low conduction: the rows run from the lowest percent up.
    LeftOrganClick(page()->HightCond);
    EXPECT_FALSE(ToggleOn(page()->AllCond));
    show();
    EXPECT_EQ(pointNames(), (QStringList{QStringLiteral("H2 PC7 Daling"), QStringLiteral("H3 HT7 Shenmen")}));
    // Only the right side: nothing is out of the corridor there.
    LeftOrganClick(page()->HightCond);
    EXPECT_TRUE(ToggleOn(page()->AllCond));
    LeftOrganClick(page()->LeftOrgan);
    show();
    EXPECT_EQ(rows().size(), 12);
    EXPECT_EQ(rows().first()->PointName->text(), QStringLiteral("H1 LU9 Taiyuan"));
    EXPECT_EQ(rows().first()->PointValue->text(), QStringLiteral("50/49"));
    // Both toggles of a filter off: nothing passes.
    LeftOrganClick(page()->RightOrgan);
    show();
    EXPECT_TRUE(rows().isEmpty());
    AllCondClick();
    for (QLabel* toggle : page()->AllToggles())
        EXPECT_TRUE(ToggleOn(toggle));
    show();
    EXPECT_EQ(rows().size(), 24);
    AllCondClick();
    for (QLabel* toggle : page()->AllToggles())
        EXPECT_FALSE(ToggleOn(toggle));
}

TEST_F(RidorakuPage, TicksSurviveShowAndAreStoredPerTest) {
    const int older = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    const int newer = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), sample());
    enter();
    ASSERT_EQ(page()->RidorakuDate->count(), 2);
    EXPECT_EQ(page()->RidorakuDate->currentData().toInt(), newer);
    rows().first()->FirstBox->setCheckState(1, Qt::Checked); // LU, excess list
    // Show with a filter that hides LU, then with all again: the tick comes back.
    LeftOrganClick(page()->LeftOrgan);
    show();
    LeftOrganClick(page()->LeftOrgan);
    show();
    ASSERT_EQ(rows().first()->PointName->text(), QStringLiteral("H1 LU9 Taiyuan"));
    EXPECT_EQ(rows().first()->FirstBox->checkState(1), Qt::Checked);
    EXPECT_TRUE(symptomRows().isEmpty());

    // Changing the date stores the ticks with the test shown so far, and shows
    // the other's.
    pickDate(1);
    ASSERT_EQ(symptomRows().size(), 1);
    EXPECT_TRUE(symptomRows()[0].startsWith(
        QStringLiteral("Z61|%1|H1 LU9 Taiyuan&01000&000&&H2 PC7 Daling&000&000&&").arg(newer)))
        << symptomRows()[0].toStdString();
    EXPECT_EQ(rows().first()->FirstBox->checkState(1), Qt::Unchecked);
    EXPECT_EQ(Form1->SelectedTestCode, older);
    rows().first()->FirstBox->setCheckState(0, Qt::Checked);
    pickDate(0);
    EXPECT_EQ(symptomRows().size(), 2);
    EXPECT_EQ(rows().first()->FirstBox->checkState(1), Qt::Checked);
    EXPECT_EQ(rows().first()->FirstBox->checkState(0), Qt::Unchecked);
    // Edited, not inserted again.
    rows().first()->FirstBox->setCheckState(2, Qt::Checked);
    pickDate(1);
    EXPECT_EQ(symptomRows().size(), 2);
    EXPECT_TRUE(symptomRows()[1].contains(QStringLiteral("Taiyuan&01100&")))
        << symptomRows()[1].toStdString();
    EXPECT_EQ(rows().first()->FirstBox->checkState(0), Qt::Checked);
}

TEST_F(RidorakuPage, TestsOfTheSameSecondKeepTheirOwnAnswers) {
    const QDateTime same(QDate(2026, 3, 1), QTime(10, 0, 7));
    const int first = addTest(QStringLiteral("Z61"), same, sample());
    const int second = addTest(QStringLiteral("Z61"), same, sample());
    enter();
    ASSERT_EQ(page()->RidorakuDate->count(), 2);
    ASSERT_EQ(page()->RidorakuDate->itemText(0), page()->RidorakuDate->itemText(1));
    EXPECT_EQ(page()->RidorakuDate->currentData().toInt(), second);
    rows().first()->FirstBox->setCheckState(0, Qt::Checked);
    pickDate(1);
    EXPECT_EQ(DataModule2->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsInteger(), first);
    EXPECT_EQ(rows().first()->FirstBox->checkState(0), Qt::Unchecked);
    rows().first()->FirstBox->setCheckState(3, Qt::Checked);
    // Leaving the page stores the ticks of the test on screen.
    Form1->ClientsBtnClick();
    const QStringList stored = symptomRows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("Z61|%1|H1 LU9 Taiyuan&00010&").arg(first)));
    EXPECT_TRUE(stored[1].startsWith(QStringLiteral("Z61|%1|H1 LU9 Taiyuan&10000&").arg(second)));
}

TEST_F(RidorakuPage, MalformedStoredDataTicksWhatParses) {
    const int code = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    // The first point's entry is whole, the second breaks off.
    query(QStringLiteral("INSERT INTO SYMPTOMS (CODE_CLIENT, CODE_TEST, DATA) "
                         "VALUES ('Z61', ?, ?)"),
          {QString::number(code), QStringLiteral("H1 LU9 Taiyuan&00100&%%H2 PC7 Daling&1")});
    enter();
    EXPECT_TRUE(program->dialogs.shown.isEmpty());
    ASSERT_EQ(rows().size(), 24);
    EXPECT_EQ(rows().first()->FirstBox->checkState(2), Qt::Checked);
    EXPECT_EQ(rows().last()->FirstBox->checkState(0), Qt::Unchecked);
}

TEST_F(RidorakuPage, MeanZeroShowsNoPercentages) {
    TTestValues v = filled(0);
    v[5] = 20; // sum 20: mean 0
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), v);
    enter();
    ASSERT_EQ(rows().size(), 24);
    for (const TRiodoracuFrame* row : rows())
        EXPECT_EQ(row->Percentage->text(), QString());
    // All at 0 %: the rows keep their section order.
    EXPECT_EQ(rows()[5]->PointName->text(), QStringLiteral("H6 LI5 Yangxi"));
    EXPECT_EQ(rows()[5]->PointValue->text(), QStringLiteral("20/0"));
    EXPECT_EQ(rows()[0]->PointValue->text(), QStringLiteral("0/0"));
}

TEST_F(RidorakuPage, MalformedPointSectionIsSkippedWithOneMessage) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    QTemporaryDir folder;
    QByteArray dots = ReadFile(ProgramFolder() + QStringLiteral("Dots24.INI"));
    dots.replace("[3]\nid=LHT", "[3]\nid=LXX");
    WriteFile(folder.filePath(QStringLiteral("Dots24.INI")), dots);
    const QByteArray old = qgetenv("TAVIK_PROGRAM_DIR");
    qputenv("TAVIK_PROGRAM_DIR", folder.path().toUtf8());
    enter();
    show();
    qputenv("TAVIK_PROGRAM_DIR", old);
    EXPECT_EQ(rows().size(), 23);
    // The right HT point (section 15) stays; the left one is left out.
    EXPECT_EQ(pointNames().count(QStringLiteral("H3 HT7 Shenmen")), 1);
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    EXPECT_TRUE(program->dialogs.shown[0].text.contains(QStringLiteral("[3]")));
}

TEST_F(RidorakuPage, ClientWithoutTestsKeepsThePreviousPanel) {
    pickClient(QStringLiteral("Z62"));
    Form1->RidorakuBtnClick();
    EXPECT_EQ(Form1->PanelId, 1);
    EXPECT_FALSE(page()->isVisible());
}

TEST_F(RidorakuPage, EnteringSelectsTheTestShownOnTheGraphs) {
    const int older = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(30));
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), filled(40));
    Form1->GraphBtnClick();
    ASSERT_EQ(Form1->PanelId, 3);
    DataModule2->IBQuery1->Next();
    enter();
    EXPECT_EQ(page()->RidorakuDate->currentData().toInt(), older);
    EXPECT_EQ(rows().first()->PointValue->text(), QStringLiteral("30/30"));
}

TEST_F(RidorakuPage, RowsAreMadeOnceAndFilledAnewAtEveryBuild) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), filled(40));
    enter();
    ASSERT_EQ(rows().size(), 24);
    const QList<TRiodoracuFrame*> made = madeRows();
    QStringList names;
    for (const TRiodoracuFrame* row : made)
        names << row->objectName();
    const auto firstListSize = [](const QString& list) {
        const TMemIniFile points(ProgramFolder() + QStringLiteral("Dots24.INI"));
        return points.ReadString(QStringLiteral("2"), list, QString()).count(QLatin1Char('&'));
    };

    // Show with other filters, a date change, the analysis tab and back, and
    // entering again: the same rows, each filled for what it shows now.
    pickDate(1);
    LeftOrganClick(page()->HightCond);
    show();
    ASSERT_EQ(pointNames(), QStringList{QStringLiteral("H2 PC7 Daling")});
    EXPECT_EQ(rows().first()->FirstBox->count(), firstListSize(QStringLiteral("firstL")));
    EXPECT_EQ(rows().first()->PointValue->text(), QStringLiteral("30/50"));
    LeftOrganClick(page()->HightCond);
    show();
    AnalysisTabClick();
    sLabel8Click();
    pickDate(0);
    Form1->ClientsBtnClick();
    enter();
    ASSERT_EQ(rows().size(), 24);
    EXPECT_EQ(madeRows(), made);
    QStringList after;
    for (const TRiodoracuFrame* row : madeRows())
        after << row->objectName();
    EXPECT_EQ(after, names);
    // All points at the mean keep their section order; the low point of the
    // other test now lists the excess lists only.
    const TRiodoracuFrame* pc = rows()[1];
    ASSERT_EQ(pc->PointName->text(), QStringLiteral("H2 PC7 Daling"));
    EXPECT_EQ(pc->FirstBox->count(), firstListSize(QStringLiteral("firstH")));
    for (int i = 0; i < pc->FirstBox->count(); ++i)
        EXPECT_EQ(pc->FirstBox->checkState(i), Qt::Unchecked);
}

// Entering shows the rows in view at once and makes no other while the
// practitioner does not look for it; a row scrolled to shows at once, and a
// row not made yet keeps its answers.
TEST_F(RidorakuPage, RowsInViewShowAtOnceAndTheOthersWhenScrolledTo) {
    const int code = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    // The low PC point, the last row, has its first symptom ticked.
    query(QStringLiteral("INSERT INTO SYMPTOMS (CODE_CLIENT, CODE_TEST, DATA) "
                         "VALUES ('Z61', ?, ?)"),
          {QString::number(code), QStringLiteral("H1 LU9 Taiyuan&%%%H2 PC7 Daling&1&%%")});
    QScrollBar* scroll = page()->RidorakuBox->verticalScrollBar();
    const auto viewHeight = [this] { return page()->RidorakuBox->viewport()->height(); };
    // The rows shown now cover the view, each in view right after the one
    // above it.
    const auto viewFilled = [&] {
        const int from = scroll->value();
        const int to = from + viewHeight();
        QList<const TRiodoracuFrame*> inView;
        for (const TRiodoracuFrame* row : rowsOnPageNow())
            if (row->y() < to && row->y() + row->height() > from)
                inView << row;
        if (inView.isEmpty())
            return false;
        int bottom = inView.first()->y();
        for (const TRiodoracuFrame* row : inView) {
            if (row->y() != bottom)
                return false;
            bottom += row->height();
        }
        return inView.first()->y() <= qMax(3, from) &&
               (bottom >= to || bottom + 3 == page()->RidorakuRows->height());
    };

    enter();
    // Laid out, as the page is before it is drawn.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(scroll->value(), 0);
    ASSERT_GT(viewHeight(), 300);
    EXPECT_TRUE(viewFilled());
    EXPECT_LT(rowsOnPageNow().size(), 24);
    EXPECT_EQ(rowsMadeNow().size(), rowsOnPageNow().size());
    // Leaving before the others are made stores the answers of the rows not
    // made as they were.
    Form1->ClientsBtnClick();
    ASSERT_EQ(symptomRows().size(), 1);
    EXPECT_TRUE(symptomRows()[0].contains(QStringLiteral("H2 PC7 Daling&1&%%")))
        << symptomRows()[0].toStdString();

    enter();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(viewFilled());
    // The page left alone makes nothing more, however long it is left.
    const int inView = rowsMadeNow().size();
    QElapsedTimer alone;
    alone.start();
    while (alone.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(rowsMadeNow().size(), inView);
    EXPECT_TRUE(RyodorakuRowsDue());
    // The end scrolled to shows at once, the low point last with its tick.
    scroll->setValue(scroll->maximum());
    EXPECT_TRUE(viewFilled());
    const TRiodoracuFrame* last = rowsOnPageNow().last();
    EXPECT_EQ(last->PointName->text(), QStringLiteral("H2 PC7 Daling"));
    EXPECT_EQ(last->y() + last->height() + 3, page()->RidorakuRows->height());
    EXPECT_EQ(last->FirstBox->checkState(0), Qt::Checked);
    // The rest show as they are scrolled to.
    EXPECT_EQ(rows().size(), 24);
    EXPECT_FALSE(RyodorakuRowsDue());
    scroll->setValue(0);
}

namespace {

// What a row shows: its texts, the colours of its bars and its lists with
// their ticks.
QStringList rowPicture(const TRiodoracuFrame* row) {
    const auto colour = [](const QLabel* l) { return l->palette().color(QPalette::Window).name(); };
    const auto list = [](const TCheckList* box) {
        QString text;
        for (int i = 0; i < box->count(); ++i)
            text += box->text(i) + (box->checkState(i) == Qt::Checked ? "+" : "-") + "|";
        return text + QString::number(box->height());
    };
    return {row->MeridianName->text(), row->Side->text(),
            row->PointName->text(),    row->PointValue->text(),
            row->Percentage->text(),   row->Conduct->text(),
            row->Active->text(),       row->OrganList->toPlainText(),
            colour(row->MeridianName), colour(row->Percentage),
            colour(row->Conduct),      colour(row->Side),
            list(row->FirstBox),       list(row->SeccondBox),
            QString::number(row->y()), QString::number(row->height())};
}

} // namespace

TEST_F(RidorakuPage, ReusedRowsShowWhatNewRowsShowAfterEntriesAndDateChanges) {
    // The older test has a high and a low point, the newer one none.
    const int older = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    const int newer = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), filled(40));
    const auto picture = [this] {
        QList<QStringList> rowsShown;
        for (const TRiodoracuFrame* row : rows())
            rowsShown << rowPicture(row);
        return rowsShown;
    };
    // Each test as rows made for it alone.
    const auto fresh = [&](int test) {
        Form1->ClientsBtnClick();
        qDeleteAll(madeRows());
        Form1->SelectedTestCode = test;
        enter();
        return picture();
    };
    const QList<QStringList> olderRows = fresh(older);
    const QList<QStringList> newerRows = fresh(newer);
    ASSERT_EQ(olderRows.size(), 24);
    ASSERT_NE(olderRows, newerRows);
    // Only the high points: fewer rows, in other places.
    LeftOrganClick(page()->LawCond);
    Form1->SelectedTestCode = older;
    const QList<QStringList> olderHighRows = fresh(older);
    LeftOrganClick(page()->LawCond);
    ASSERT_EQ(olderHighRows.size(), 1);

    Form1->ClientsBtnClick();
    enter();
    EXPECT_EQ(picture(), olderRows);
    LeftOrganClick(page()->LawCond);
    show();
    EXPECT_EQ(picture(), olderHighRows);
    LeftOrganClick(page()->LawCond);
    show();
    EXPECT_EQ(picture(), olderRows);
    pickDate(0);
    EXPECT_EQ(picture(), newerRows);
    AnalysisTabClick();
    sLabel8Click();
    EXPECT_EQ(picture(), newerRows);
    pickDate(1);
    EXPECT_EQ(picture(), olderRows);
    Form1->ClientsBtnClick();
    enter();
    EXPECT_EQ(picture(), olderRows);
    // A tick on a list the other test shows too is not carried over to it.
    rows().first()->FirstBox->setCheckState(0, Qt::Checked);
    pickDate(0);
    EXPECT_EQ(picture(), newerRows);
}

namespace {

// Whether a label's text is drawn whole in it.
bool textFits(const QLabel* label) {
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    return needed <= label->contentsRect().width();
}

} // namespace

TEST_F(RidorakuPage, EachRowNamesItsSideAndShowsItsHeaderWhole) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    const struct {
        const char* language;
        QString left, right;
    } languages[] = {{"English", QStringLiteral("Left"), QStringLiteral("Right")},
                     {"Russian", QStringLiteral("Левая"), QStringLiteral("Правая")}};
    for (const auto& l : languages) {
        TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        options.WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(l.language));
        ASSERT_TRUE(options.UpdateFile());
        for (const QSize size : {QSize(1020, 600), QSize(1280, 800)}) {
            Form1->resize(size);
            QApplication::processEvents();
            Form1->ClientsBtnClick();
            enter();
            ASSERT_EQ(rows().size(), 24);
            int left = 0;
            int right = 0;
            for (const TRiodoracuFrame* row : rows()) {
                left += row->Side->text() == l.left;
                right += row->Side->text() == l.right;
                for (const QLabel* label : {row->MeridianName, row->Side, row->PointName, row->PointValue,
                                            row->Percentage, row->Active, row->Conduct})
                    EXPECT_TRUE(textFits(label))
                        << l.language << ' ' << size.width() << ' ' << label->objectName().toStdString()
                        << ": " << label->text().toStdString();
            }
            EXPECT_EQ(left, 12) << l.language;
            EXPECT_EQ(right, 12) << l.language;
            // The high left LU is on the left.
            EXPECT_EQ(rows().first()->Side->text(), l.left);
        }
    }
}

// Each entry of a row's symptom lists is as high as the row's height
// reckons, in both languages, so the lists show every entry whole.
TEST_F(RidorakuPage, SymptomEntriesHaveTheHeightTheRowsAreReckonedWith) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    for (const char* language : {"English", "Russian"}) {
        TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        options.WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(language));
        ASSERT_TRUE(options.UpdateFile());
        Form1->ClientsBtnClick();
        enter();
        ASSERT_EQ(rows().size(), 24);
        // Also in a font whose lines are taller than an entry.
        QFont large = rows().first()->FirstBox->font();
        large.setPixelSize(30);
        rows().first()->FirstBox->setFont(large);
        int entries = 0;
        for (const TRiodoracuFrame* row : rows())
            for (const TCheckList* box : {row->FirstBox, row->SeccondBox}) {
                int bottom = box->contentsRect().top();
                for (int i = 0; i < box->count(); ++i) {
                    const QRect place = box->EntryRect(i);
                    EXPECT_EQ(place.height(), SymptomItemHeight) << language << ' ' << i;
                    EXPECT_EQ(place.top(), bottom) << language << ' ' << i;
                    bottom = place.bottom() + 1;
                    ++entries;
                }
                EXPECT_LE(bottom, box->contentsRect().bottom() + 1) << language;
            }
        EXPECT_GT(entries, 48) << language;
    }
}

// A client with many tests: every row of the chosen one shows its point,
// value against the mean, percent, side and the symptom lists of its class,
// in the order of the percents, as the practitioner scrolls through them.
TEST_F(RidorakuPage, EveryRowOfATestAmongManyIsCompleteAndRight) {
    const auto valuesOf = [](int test) {
        TTestValues v{};
        for (int k = 0; k < 24; ++k)
            v[k] = 20 + (k * 7 + test * 11) % 61;
        return v;
    };
    QList<int> codes;
    for (int test = 0; test < 30; ++test)
        codes << addTest(QStringLiteral("Z61"), QDateTime(QDate(2025, 1, 1).addDays(test), QTime(9, 0)),
                         valuesOf(test));
    const int chosen = 17;
    Form1->SelectedTestCode = codes[chosen];
    enter();
    ASSERT_EQ(page()->RidorakuDate->count(), 30);
    ASSERT_EQ(page()->RidorakuDate->currentData().toInt(), codes[chosen]);

    const TTestValues values = valuesOf(chosen);
    int sum = 0;
    for (int v : values)
        sum += v;
    const int mean = sum / 24;
    const TMemIniFile points(ProgramFolder() + QStringLiteral("Dots24.INI"));
    const TMemIniFile language(ProgramFolder() + QStringLiteral("Z6/languages/English.lang"));
    const auto word = [&](const QString& key) {
        return language.ReadString(QStringLiteral("language"), key, QString());
    };
    struct Expected {
        int percent;
        QStringList picture;
    };
    QList<Expected> expected;
    for (int s = 1; s <= 24; ++s) {
        const QString section = QString::number(s);
        const auto read = [&](const char* key) { return points.ReadString(section, QLatin1String(key), QString()); };
        const int value = values[TestValueIndex(read("id"))];
        const int percent = (value - mean) * 100 / mean;
        const bool below = value < mean;
        const auto list = [&](const char* key) {
            QStringList texts;
            for (const QString& k : read(key).remove(QLatin1Char('#')).split(QLatin1Char('&'), Qt::SkipEmptyParts))
                texts << word(k);
            return texts.join(QLatin1Char('|'));
        };
        expected << Expected{percent,
                             {read("name"), QStringLiteral("%1/%2").arg(value).arg(mean),
                              QString::number(percent) + QLatin1Char('%'),
                              word(QLatin1String(points.ReadInteger(section, QStringLiteral("left"), 3) == 1
                                                     ? "Left2"
                                                     : "Right2")),
                              list(below ? "firstL" : "firstH"), list(below ? "seccondL" : "seccondH")}};
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.percent > b.percent; });

    const auto texts = [](const TCheckList* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->text(i);
        return list.join(QLatin1Char('|'));
    };
    const QList<TRiodoracuFrame*> shown = rows();
    ASSERT_EQ(shown.size(), 24);
    int bottom = 3;
    for (int i = 0; i < 24; ++i) {
        const TRiodoracuFrame* row = shown[i];
        EXPECT_EQ((QStringList{row->PointName->text(), row->PointValue->text(), row->Percentage->text(),
                               row->Side->text(), texts(row->FirstBox), texts(row->SeccondBox)}),
                  expected[i].picture)
            << i;
        // The rows lie one below the other, none overlapping nor apart.
        EXPECT_EQ(row->y(), bottom) << i;
        bottom += row->height();
    }
}

// A click on the page right after entering it is served with only the rows
// in view made: nothing else stands before it.
TEST_F(RidorakuPage, AClickRightAfterEnteringWaitsForNoRowOutOfView) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    enter();
    QCoreApplication::sendPostedEvents();
    const int inView = rowsMadeNow().size();
    ASSERT_LT(inView, 24);
    // The page drawn, in the passes of the event loop that follow.
    for (int pass = 0; pass < 20; ++pass)
        QApplication::processEvents();
    int madeWhenServed = -1;
    TClickLabel* analysis = page()->AnalLabel;
    const std::function<void()> click = analysis->OnClick;
    analysis->OnClick = [&] {
        madeWhenServed = rowsMadeNow().size();
        click();
    };
    const QPoint at = analysis->rect().center();
    const QPoint global = analysis->mapToGlobal(at);
    QCoreApplication::postEvent(analysis, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(analysis, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QElapsedTimer passes;
    passes.start();
    while (madeWhenServed < 0 && passes.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    analysis->OnClick = click;
    EXPECT_EQ(madeWhenServed, inView);
    EXPECT_TRUE(TabActive(page()->AnalLabel));
}
