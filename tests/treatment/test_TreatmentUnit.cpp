// The treatment panel in the started program: entering it, the rows of the
// client's tests, the test the pages show, the grids and the searches.
#include "DataUnit.h"
#include "DateText.h"
#include "DecimalSpinEdit.h"
#include "FreqPage.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "StringGrid.h"
#include "TreatmentDates.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentLayout.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <functional>

namespace {

// Each TEST_F builds a new fixture from TreatmentProgram, whose helpers (addTest, enterTreatment,
// row, panel, day, query, pickClient) these tests use. The empty subclass only gives the suite its
// name.
class TreatmentUnit : public TreatmentProgram {};

// A row counts as the chosen one when the font of its date label is bold. The tests use this as
// the visible mark of the selection.
bool bold(const TTreatmentFrame* row) {
    return row->Date->font().bold();
}

} // namespace

TEST_F(TreatmentUnit, EnteringListsTheTestsAndShowsTheSelectedOnesDeviations) {
    // With two numbers, addTest gives every left meridian the first value and every right meridian
    // the second, as the grid checks below show.
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int middle = addTest(QStringLiteral("Z61"), day(2), 100, 50);
    addTest(QStringLiteral("Z61"), day(3), 20, 20);
    addTest(QStringLiteral("Z62"), day(4), 30, 30);
    // Setting SelectedTestCode before entering makes that test's row the chosen one, as long as it
    // belongs to the entered client.
    Form1->SelectedTestCode = middle;
    // The day 4 test belongs to Z62, so only the three Z61 tests get rows.
    enterTreatment(QStringLiteral("Z61"));

    // Newest first: day 3, day 2, day 1; the row of the selected test is chosen.
    ASSERT_EQ(ColorDateFrames.size(), 3);
    // Rows run newest first, so row 1 holds day 2, the middle test.
    EXPECT_EQ(row(1)->Date->text(), DateText::FormatDateTime(day(2)));
    EXPECT_EQ(row(1)->TestCode, QString::number(middle));
    EXPECT_EQ(row(2)->TestCode, QString::number(older));
    EXPECT_EQ(SelectedFrameIndex, 1);
    EXPECT_TRUE(bold(row(1)));
    EXPECT_FALSE(bold(row(0)));
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(middle));
    EXPECT_EQ(ShownTreatmentTest.clientCode, QStringLiteral("Z61"));

    const TTreatmentPanel* p = panel();
    // The mean is (12 * 100 + 12 * 50) / 24 = 75. So each left value reads (100 - 75) / 75, shown
    // as "+33%", and each right value reads (50 - 75) / 75, shown as "-33%".
    EXPECT_EQ(TreatmentMean, 75);
    for (int r = 0; r < 12; ++r) {
        // The left grid keeps its deviation in column 2 and the right grid in column 1. The
        // meridian grid has a header row, so meridian r sits on row r + 1.
        EXPECT_EQ(GridCell(p->LeftGrid, 2, r), QStringLiteral("+33%")) << r;
        EXPECT_EQ(GridCell(p->RightGrid, 1, r), QStringLiteral("-33%")) << r;
        EXPECT_EQ(GridCell(p->MeridianGrid, 1, r + 1), QStringLiteral("100")) << r;
        EXPECT_EQ(GridCell(p->MeridianGrid, 2, r + 1), QStringLiteral("50")) << r;
    }
    // The meridian grid runs from Lu on row 1 to Bl on row 12.
    EXPECT_EQ(GridCell(p->MeridianGrid, 0, 1), QStringLiteral("Lu"));
    EXPECT_EQ(GridCell(p->MeridianGrid, 0, 12), QStringLiteral("Bl"));
    // Before any sort, the left grid's rows follow storage order, so row 3 is Lv.
    EXPECT_EQ(GridCell(p->LeftGrid, 0, 3), QStringLiteral("Lv"));
    // The points page is made when first needed.
    panel()->EnsurePunctPage();
    // Column 1 of the points grid carries the left value, 100.
    EXPECT_EQ(GridCell(p->PunctPage->PunctGrid, 1, 1), QStringLiteral("100"));
    EXPECT_EQ(p->TestDateList2->count(), 3);
    EXPECT_TRUE(p->ColorPanel->isVisible());
    // Page 61 is the colour page; 62 and 63 are the frequency and points pages, as
    // PageLabelsShowOnePageAndMarkIt checks.
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->TreatmentPage, 61);
}

TEST_F(TreatmentUnit, ATestOfAnotherClientChoosesTheFirstRow) {
    // Only Z61's two tests are listed, so the selected Z62 test matches no row.
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newest = addTest(QStringLiteral("Z61"), day(2), 12, 12);
    Form1->SelectedTestCode = addTest(QStringLiteral("Z62"), day(9), 14, 14);
    enterTreatment(QStringLiteral("Z61"));
    // With no row for the selected test, the first row is chosen, which is the newest test.
    EXPECT_EQ(SelectedFrameIndex, 0);
    EXPECT_TRUE(bold(row(0)));
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(newest));
    // Clicking a row shows its test and makes it the one in use.
    row(1)->DateClick();
    // DateClick moves the bold mark and the selection to row 1. It also writes the row's test into
    // Form1->SelectedTestCode and reloads the grids, so the meridian grid shows 10.
    EXPECT_EQ(SelectedFrameIndex, 1);
    EXPECT_TRUE(bold(row(1)));
    EXPECT_FALSE(bold(row(0)));
    EXPECT_EQ(Form1->SelectedTestCode, older);
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 1), QStringLiteral("10"));
}

TEST_F(TreatmentUnit, ValuesAreReadInTheGridsMeridianOrder) {
    std::array<int, 24> v{};
    for (int i = 0; i < 24; ++i)
        v[i] = 10 + i; // Lu 10, Pc 11 ... Bl 21 on the left, 22 .. 33 on the right
    // The array overload takes the 24 values in storage order: left Lu..Bl, then right Lu..Bl.
    addTest(QStringLiteral("Z61"), day(1), v);
    enterTreatment(QStringLiteral("Z61"));
    // Sum 516, mean 21.
    EXPECT_EQ(TreatmentMean, 21);
    // 516 / 24 is 21.5, and the mean is 21, so the division is cut down to a whole number.
    for (int i = 0; i < 24; ++i) {
        // Before any sort, record i holds v[i], so storage order matches the order of the test's
        // values.
        EXPECT_EQ(TTreat_vect[i].value, 10 + i) << i;
        EXPECT_EQ(TTreat_vect[i].deviation, DeviationText(10 + i, 21)) << i;
    }
    // Row 4 of the meridian grid is meridian 3 (Lv), and column 1 is the left side, so it shows
    // v[3] = 13.
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 4), QStringLiteral("13"));  // left Lv
    // Row 12, column 2 is right Bl, the last value, v[23] = 33.
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 2, 12), QStringLiteral("33")); // right Bl
}

TEST_F(TreatmentUnit, ATestOfTinyValuesShowsNoDivisionByZero) {
    std::array<int, 24> v{};
    // Sum 5 divided by 24 gives a mean of 0, so every deviation is measured against zero.
    v[0] = 5; // sum 5, mean 0
    addTest(QStringLiteral("Z61"), day(1), v);
    enterTreatment(QStringLiteral("Z61"));
    EXPECT_EQ(TreatmentMean, 0);
    // The value 5 against mean 0 shows "+>100%" and not a division by zero.
    EXPECT_EQ(GridCell(panel()->LeftGrid, 2, 0), QStringLiteral("+>100%"));
    // The value 0 against mean 0 shows "0%".
    EXPECT_EQ(GridCell(panel()->LeftGrid, 2, 1), QStringLiteral("0%"));
}

TEST_F(TreatmentUnit, SortingMovesWholeMeridianRowsAndKeepsEqualValuesInOrder) {
    std::array<int, 24> v{};
    // Left values by meridian 0..11. Meridians 0 and 2 share 5, and 4 and 5 share 7, so the sort's
    // stability can be checked.
    const int left[12] = {5, 9, 5, 1, 7, 7, 3, 2, 8, 6, 4, 0};
    for (int i = 0; i < 12; ++i) {
        v[i] = left[i];
        // Each right value is 100 plus its meridian, so after a sort it shows which meridian a row
        // holds.
        v[i + 12] = 100 + i; // the right value names the row's meridian
    }
    addTest(QStringLiteral("Z61"), day(1), v);
    enterTreatment(QStringLiteral("Z61"));
    // LeftUpClick sorts rising by left value. The ascending order traces as m11 (0), m3 (1), m7
    // (2), m6 (3), m10 (4), m0 (5), m2 (5), m9 (6), m4 (7), m5 (7), m8 (8), m1 (9).
    Form1->Panel<TTreatmentPanel>()->LeftUpClick();
    int previous = -1;
    for (int r = 0; r < 12; ++r) {
        const TTreatRecord& l = TTreat_vect[r];
        const TTreatRecord& rt = TTreat_vect[r + 12];
        // The left values must never fall from one row to the next.
        EXPECT_LE(previous, l.value) << r;
        previous = l.value;
        // Left row r and right row r + 12 must hold the same meridian: a sort moves whole meridian
        // rows, not one side alone.
        EXPECT_EQ(l.meridian, rt.meridian) << r;
        EXPECT_EQ(rt.value, 100 + l.meridian) << r;
        // The left and right grids are redrawn in the sorted order of the records.
        EXPECT_EQ(GridCell(panel()->LeftGrid, 0, r), l.label) << r;
        EXPECT_EQ(GridCell(panel()->RightGrid, 1, r), rt.deviation) << r;
    }
    // The two fives keep their order (Lu before Ht), so do the two sevens.
    EXPECT_EQ(TTreat_vect[5].meridian, 0);
    // From the trace above, rows 5 and 6 hold the two fives (m0, m2), and rows 8 and 9 hold the
    // two sevens (m4, m5).
    EXPECT_EQ(TTreat_vect[6].meridian, 2);
    EXPECT_EQ(TTreat_vect[8].meridian, 4);
    EXPECT_EQ(TTreat_vect[9].meridian, 5);
    // The meridian grid keeps the fixed order.
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 1), QStringLiteral("5"));
    // RightDownClick sorts falling by right value. The largest, 111, belongs to meridian 11 (Bl),
    // so right row 0 (record 12) holds 111. Its left partner is Bl's left value, 0.
    Form1->Panel<TTreatmentPanel>()->RightDownClick();
    EXPECT_EQ(TTreat_vect[12].value, 111);
    EXPECT_EQ(TTreat_vect[0].value, 0);
    EXPECT_EQ(GridCell(panel()->LeftGrid, 0, 0), QStringLiteral("Bl"));
}

TEST_F(TreatmentUnit, DeviationCellsAreColouredBySignAndLabelsByMeridianPair) {
    addTest(QStringLiteral("Z61"), day(1), 100, 50);
    enterTreatment(QStringLiteral("Z61"));
    // The left deviation "+33%" is painted light red (255, 225, 225); the right one, "-33%", is
    // light blue (197, 239, 255).
    EXPECT_EQ(LeftGridCellColor(2, 0), QColor(255, 225, 225));
    // A point name takes the colour of its deviation.
    EXPECT_EQ(GridCell(panel()->LeftGrid, 1, 0), QStringLiteral("H1 LU9 Taiyuan"));
    EXPECT_EQ(GridCell(panel()->RightGrid, 0, 11), QStringLiteral("F4 BL65 Shugu"));
    EXPECT_EQ(LeftGridCellColor(1, 0), QColor(255, 225, 225));
    EXPECT_EQ(RightGridCellColor(0, 0), QColor(197, 239, 255));
    EXPECT_EQ(RightGridCellColor(1, 0), QColor(197, 239, 255));
    // Label cells take a colour per meridian pair: Lu (row 0) and its pair Li (row 6) share white,
    // while Lv and Bl each get their own colour.
    EXPECT_EQ(LeftGridCellColor(0, 0), QColor(255, 255, 255)); // Lu
    EXPECT_EQ(LeftGridCellColor(0, 6), QColor(255, 255, 255)); // Li, Lu's pair
    EXPECT_EQ(LeftGridCellColor(0, 3), QColor(199, 255, 126)); // Lv
    EXPECT_EQ(LeftGridCellColor(0, 11), QColor(88, 194, 255)); // Bl
}

TEST_F(TreatmentUnit, AnOwnLabelOfBlanksShowsTheStandardOne) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    // Column 2 of the settings' meridian name grid holds the client's own labels. Its row 1 is
    // meridian 0 (Lu) and row 2 is meridian 1.
    QTableWidget* names = Form1->Panel<TSettingsPanel>()->MeridianNameGrid;
    // A label of only blanks counts as no label, so Lu keeps its standard name.
    SetGridCell(names, 2, 1, QStringLiteral("   "));
    SetGridCell(names, 2, 2, QStringLiteral("Per"));
    enterTreatment(QStringLiteral("Z61"));
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 0, 1), QStringLiteral("Lu"));
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 0, 2), QStringLiteral("Per"));
    panel()->FreqLabelClick();
    // The own label reaches the frequency page's grid as well.
    EXPECT_EQ(GridCell(panel()->LeftFreqGrid, 0, 1), QStringLiteral("Per"));
    // Record 13 is right meridian 1, so the label is set on both sides.
    EXPECT_EQ(TTreat_vect[13].label, QStringLiteral("Per"));
}

TEST_F(TreatmentUnit, ResetEmptiesTheValuesButKeepsTheLabels) {
    addTest(QStringLiteral("Z61"), day(1), 10, 20);
    enterTreatment(QStringLiteral("Z61"));
    // ResetTreatmentPage clears every value and deviation cell and empties ShownTreatmentTest, but
    // leaves the labels in place.
    ResetTreatmentPage();
    const TTreatmentPanel* p = panel();
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(GridCell(p->LeftGrid, 2, r), QString());
        EXPECT_EQ(GridCell(p->RightGrid, 1, r), QString());
        EXPECT_EQ(GridCell(p->MeridianGrid, 1, r + 1), QString());
    }
    EXPECT_EQ(GridCell(p->LeftGrid, 0, 0), QStringLiteral("Lu"));
    EXPECT_TRUE(ShownTreatmentTest.IsEmpty());
}

TEST_F(TreatmentUnit, ManyTestsMakeTheRowsRoomForTheScrollBar) {
    // Twelve tests make more rows than the list shows at once.
    for (int d = 1; d <= 12; ++d)
        addTest(QStringLiteral("Z61"), day(d), d, d);
    enterTreatment(QStringLiteral("Z61"));
    ASSERT_EQ(ColorDateFrames.size(), 12);
    // Each row is 20 pixels narrower than the list box, to leave room for the scroll bar.
    for (const TTreatmentFrame* r : ColorDateFrames)
        EXPECT_EQ(r->width(), panel()->TestDateBox->width() - 20);
}

// Many tests: the rows out of the list's view are shown as scrolling or a
// taller list brings them into sight, each with its date, test, comment mark
// and place, as the rows shown at once.
TEST_F(TreatmentUnit, EveryRowOfManyTestsIsCompleteAndRightWhenBroughtIntoView) {
    QList<int> tests;
    for (int d = 1; d <= 30; ++d)
        tests << addTest(QStringLiteral("Z61"), day(d), d, 10);
    // Notes are stored for days 3, 10, 17 and 24, the days with d % 7 == 3.
    for (int d = 3; d <= 30; d += 7)
        query(QStringLiteral("INSERT INTO COLOR_TREATMENT VALUES ('Z61', ?, '', 'note')"), {tests[d - 1]});
    const int chosen = 22;
    // Rows run newest first, so row i holds day 30 - i. Row 22 is day 8, which is tests[7], that
    // is tests[30 - 22 - 1].
    Form1->SelectedTestCode = tests[30 - chosen - 1];
    enterTreatment(QStringLiteral("Z61"));
    ASSERT_EQ(ColorDateFrames.size(), 30);
    QScrollArea* box = panel()->TestDateBox;
    const auto expectRight = [&](int i, const char* how) {
        const TTreatmentFrame* r = row(i);
        // The same index arithmetic turns a row back into its day.
        const int d = 30 - i;
        EXPECT_TRUE(r->isVisible()) << how << ' ' << i;
        EXPECT_EQ(r->Date->text(), DateText::FormatDateTime(day(d))) << how << ' ' << i;
        EXPECT_EQ(r->TestCode.trimmed(), QString::number(tests[d - 1])) << how << ' ' << i;
        const bool noted = d % 7 == 3;
        // isVisibleTo(r) checks the comment marks against their own row, so a row scrolled out of
        // view does not spoil the check.
        EXPECT_EQ(r->Comment->isVisibleTo(r), noted) << how << ' ' << i;
        EXPECT_EQ(r->NoComment->isVisibleTo(r), !noted) << how << ' ' << i;
        EXPECT_EQ(bold(r), i == chosen) << how << ' ' << i;
        // Rows stack at a pitch of 26 pixels, each 25 high, so row 22 starts at y = 572.
        EXPECT_EQ(r->geometry(), QRect(0, 26 * i, box->width() - 20, 25)) << how << ' ' << i;
    };
    for (int i = 0; i < 30; ++i) {
        // Asking for the middle of row i (26 * i + 12) scrolls the list so that row comes into
        // view.
        box->ensureVisible(0, 26 * i + 12, 0, 0);
        expectRight(i, "scrolled");
    }
    // Back at the top, a list tall enough for all rows shows them all.
    enterTreatment(QStringLiteral("Z62"));
    enterTreatment(QStringLiteral("Z61"));
    box->verticalScrollBar()->setValue(0);
    // 30 rows of 26 pixels plus 4 gives a list tall enough to hold every row.
    box->resize(box->width(), 30 * 26 + 4);
    for (int i = 0; i < 30; ++i)
        expectRight(i, "taller");
}

// A click on the panel right after entering it is served with only the
// rows in the list's view shown: no row out of view stands before it.
TEST_F(TreatmentUnit, AClickRightAfterEnteringWaitsForNoRowOutOfView) {
    for (int d = 1; d <= 30; ++d)
        addTest(QStringLiteral("Z61"), day(d), d, 10);
    enterTreatment(QStringLiteral("Z61"));
    const QScrollArea* box = panel()->TestDateBox;
    // Counts the rows that are not hidden, whether or not they are on screen.
    const auto rowsShown = [] {
        int shown = 0;
        for (const TTreatmentFrame* r : ColorDateFrames)
            shown += r->isHidden() ? 0 : 1;
        return shown;
    };
    // Posted events are delivered once, without further passes of the loop. At that point, fewer
    // than all 30 rows must be shown.
    QCoreApplication::sendPostedEvents();
    const int inView = rowsShown();
    ASSERT_LT(inView, 30);
    // Every row shown at this point starts above the bottom of the list box.
    for (int i = 0; i < inView; ++i)
        EXPECT_LT(row(i)->y(), box->height()) << i;
    // The panel drawn, in the passes of the event loop that follow.
    for (int pass = 0; pass < 20; ++pass)
        QApplication::processEvents();
    int shownWhenServed = -1;
    TClickLabel* date = row(1)->Date;
    const std::function<void()> click = date->OnClick;
    // The click handler is wrapped so that it records how many rows are shown at the moment the
    // click is served, and then calls the original.
    date->OnClick = [&] {
        shownWhenServed = rowsShown();
        click();
    };
    const QPoint at = date->rect().center();
    const QPoint global = date->mapToGlobal(at);
    // Press and release are posted rather than sent, so the click waits its turn in the event loop
    // behind any work already queued.
    QCoreApplication::postEvent(date, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(date, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    QElapsedTimer passes;
    passes.start();
    // Events are processed until the click has been served, giving up after ten seconds.
    while (shownWhenServed < 0 && passes.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The original handler is put back before the assertions, so a failure leaves the label as it
    // was.
    date->OnClick = click;
    // If the rows out of view had been shown before the click, this count would exceed inView.
    EXPECT_EQ(shownWhenServed, inView);
    EXPECT_EQ(SelectedFrameIndex, 1);
    EXPECT_TRUE(bold(row(1)));
}

TEST_F(TreatmentUnit, RowNamesStayUniqueAcrossEntries) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    addTest(QStringLiteral("Z61"), day(2), 10, 10);
    for (int d = 3; d <= 5; ++d)
        addTest(QStringLiteral("Z62"), day(d), 10, 10);
    // The frequency page's rows are made with its page.
    panel()->EnsureFreqPage();
    enterTreatment(QStringLiteral("Z61"));
    // Entering again, and for a client with more tests: every row of both
    // pages, new or made before, has a name of its own.
    Form1->TreatmentBtnClick();
    enterTreatment(QStringLiteral("Z62"));
    Form1->TreatmentBtnClick();
    QList<TTreatmentFrame*> made;
    // TestDateRows holds the colour page's rows and TestsDateRows the frequency page's; both are
    // searched.
    for (QWidget* rows : {panel()->TestDateRows, panel()->TestsDateRows})
        for (QObject* child : rows->children())
            if (auto* r = dynamic_cast<TTreatmentFrame*>(child))
                made << r;
    // Six frames in all, three per page, the most either client needs. Rows made for one entry are
    // expected to be reused by later ones rather than added anew.
    EXPECT_EQ(made.size(), 6);
    QSet<QString> names;
    for (const TTreatmentFrame* r : made) {
        EXPECT_TRUE(r->objectName().startsWith(QStringLiteral("TreatmentFrame")));
        names.insert(r->objectName());
    }
    // Names are unique only if no two frames share one.
    EXPECT_EQ(names.size(), made.size());
}

TEST_F(TreatmentUnit, RowsShowTheirTestsAfterEntriesForClientsWithMoreAndFewerTests) {
    QList<int> first;
    for (int d = 1; d <= 3; ++d)
        first << addTest(QStringLiteral("Z61"), day(d), 10 * d, 10);
    const int second = addTest(QStringLiteral("Z62"), day(9), 40, 40);
    // Z62's test has a note on the colour page only, and Z61's middle test has one on the
    // frequency page only, so each page must show its own mark.
    query(QStringLiteral("INSERT INTO COLOR_TREATMENT VALUES ('Z62', ?, '', 'note')"), {second});
    query(QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', ?, '', 'freq note')"), {first[1]});
    // The rows on a page's list, top to bottom, as date|test|comment mark|bold|width.
    const auto shown = [](QWidget* rows) {
        QList<TTreatmentFrame*> onPage;
        for (QObject* child : rows->children())
            if (auto* r = dynamic_cast<TTreatmentFrame*>(child); r && !r->isHidden())
                onPage << r;
        // Rows are put in screen order by y, since the order of children need not match it.
        std::sort(onPage.begin(), onPage.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QStringList texts;
        for (const TTreatmentFrame* r : onPage)
            texts << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(r->Date->text(), r->TestCode.trimmed())
                         .arg(int(r->Comment->isVisibleTo(r) && !r->NoComment->isVisibleTo(r)))
                         .arg(int(r->Date->font().bold()))
                         .arg(r->width());
        return texts;
    };
    // The frequency page's rows are made with its page.
    panel()->EnsureFreqPage();
    QWidget* colourRows = panel()->TestDateRows;
    QWidget* freqRows = panel()->TestsDateRows;
    // The expected text of one row, matched to the shown lambda. With three rows or fewer, a row
    // is as wide as its box.
    const auto line = [](const QScrollArea* box, int d, int test, bool mark, bool bold) {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(DateText::FormatDateTime(day(d)), QString::number(test))
            .arg(int(mark))
            .arg(int(bold))
            .arg(box->width());
    };
    const QScrollArea* colourBox = panel()->TestDateBox;
    const QScrollArea* freqBox = panel()->TestsDateBox;

    // Two rounds: the second checks that rows left from the first round's entries still show the
    // right tests.
    for (int round = 0; round < 2; ++round) {
        Form1->SelectedTestCode = first[1];
        enterTreatment(QStringLiteral("Z61"));
        // On the colour page, the selected test first[1] is bold; the frequency page shows no bold
        // row for Z61.
        EXPECT_EQ(shown(colourRows), (QStringList{line(colourBox, 3, first[2], false, false),
                                                  line(colourBox, 2, first[1], false, true),
                                                  line(colourBox, 1, first[0], false, false)}))
            << round;
        EXPECT_EQ(shown(freqRows), (QStringList{line(freqBox, 3, first[2], false, false),
                                                line(freqBox, 2, first[1], true, false),
                                                line(freqBox, 1, first[0], false, false)}))
            << round;
        EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(first[1]));
        enterTreatment(QStringLiteral("Z62"));
        // Z62's single row carries the colour-page note mark, and its test is the one shown.
        EXPECT_EQ(shown(colourRows), QStringList{line(colourBox, 9, second, true, true)}) << round;
        EXPECT_EQ(shown(freqRows), QStringList{line(freqBox, 9, second, false, false)}) << round;
        EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(second));
        EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 1), QStringLiteral("40"));
        // Z63 has no tests, so every row made before is hidden.
        enterTreatment(QStringLiteral("Z63"));
        EXPECT_TRUE(shown(colourRows).isEmpty()) << round;
        EXPECT_TRUE(shown(freqRows).isEmpty()) << round;
    }
}

TEST_F(TreatmentUnit, AClientWithoutTestsGetsNoRows) {
    enterTreatment(QStringLiteral("Z63"));
    EXPECT_TRUE(ColorDateFrames.isEmpty());
    EXPECT_TRUE(ShownTreatmentTest.IsEmpty());
    EXPECT_EQ(GridCell(panel()->LeftGrid, 2, 1), QString());
    // With no rows, selecting index 0 or -1 returns false.
    EXPECT_FALSE(SelectTreatmentFrame(ColorDateFrames, 0, true));
    EXPECT_FALSE(SelectTreatmentFrame(ColorDateFrames, -1, true));
}

TEST_F(TreatmentUnit, PickingAnotherClientListsItsTests) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int other = addTest(QStringLiteral("Z62"), day(2), 40, 40);
    enterTreatment(QStringLiteral("Z61"));
    // Picking another client while on the panel rebuilds the rows and grids for that client.
    pickClient(QStringLiteral("Z62"));
    ASSERT_EQ(ColorDateFrames.size(), 1);
    EXPECT_EQ(row(0)->ClientCode, QStringLiteral("Z62"));
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(other));
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 1), QStringLiteral("40"));
    // Leaving the panel goes back to the client it was entered for.
    Form1->ClientsBtnClick();
    // Leaving the panel moves the clients table back to Z61.
    EXPECT_EQ(DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(),
              QStringLiteral("Z61"));
}

TEST_F(TreatmentUnit, ColourPageSearchStartsAfterTheCurrentClient) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    addTest(QStringLiteral("Z63"), day(2), 30, 30);
    enterTreatment(QStringLiteral("Z61"));
    const auto current = [] {
        return DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    };
    // Lower-case "z6" finds Z62, so the match ignores case. The search begins after the current
    // client, Z61.
    panel()->SheetEditor->setText(QStringLiteral("z6"));
    Form1->Panel<TTreatmentPanel>()->SheetFindClick();
    // Z62 is reached even though it has no tests.
    EXPECT_EQ(current(), QStringLiteral("Z62"));
    Form1->Panel<TTreatmentPanel>()->SheetFindClick();
    EXPECT_EQ(current(), QStringLiteral("Z63"));
    EXPECT_EQ(GridCell(panel()->MeridianGrid, 1, 1), QStringLiteral("30"));
    // No further match: the client stays.
    Form1->Panel<TTreatmentPanel>()->SheetFindClick();
    // With nothing after Z63 matching, the table stays where it is.
    EXPECT_EQ(current(), QStringLiteral("Z63"));
    panel()->SheetEditor->setText(QStringLiteral("61"));
    // "61" matches only Z61, which lies before Z63, and the search does not wrap around.
    Form1->Panel<TTreatmentPanel>()->SheetFindClick();
    EXPECT_EQ(current(), QStringLiteral("Z63"));
}

TEST_F(TreatmentUnit, FrequencyPageSearchMovesOnceToTheFirstMatchingName) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    addTest(QStringLiteral("Z62"), day(2), 20, 20);
    const int found = addTest(QStringLiteral("Z63"), day(3), 30, 30);
    enterTreatment(QStringLiteral("Z61"));
    panel()->FreqLabelClick();
    // Every move of the clients table shows the client it stops at: count them.
    TIBTable* clients = DataModule2->ClientsTable;
    // The table's AfterScroll handler is saved so it can be wrapped and then restored.
    const auto shows = clients->AfterScroll;
    int moves = 0;
    // Each move of the table bumps the count and still runs the original handler, so the panel
    // keeps following the table.
    clients->AfterScroll = [&](TDataSet* d) {
        ++moves;
        shows(d);
    };
    // The guard puts the handler back even if an ASSERT ends the test early.
    const auto restore = qScopeGuard([&] { clients->AfterScroll = shows; });
    const auto current = [] {
        return DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    };
    // The clients are named N0, N1, N2: the search passes Z62 without showing it.
    panel()->ClientFoundEdit->setText(QStringLiteral("n2"));
    Form1->Panel<TTreatmentPanel>()->ClientFoundBtnClick();
    EXPECT_EQ(current(), QStringLiteral("Z63"));
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(found));
    ASSERT_EQ(ColorDateFrames.size(), 1);
    // The search moves the table once, straight to Z63, rather than stepping through Z62.
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(colorRows().isEmpty());
    // No name matches: the client stays.
    panel()->ClientFoundEdit->setText(QStringLiteral("nobody"));
    // A name that matches no client leaves the current client in place.
    Form1->Panel<TTreatmentPanel>()->ClientFoundBtnClick();
    EXPECT_EQ(current(), QStringLiteral("Z63"));
}

TEST_F(TreatmentUnit, PageLabelsShowOnePageAndMarkIt) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    const TTreatmentPanel* p = panel();
    Form1->Panel<TTreatmentPanel>()->FreqLabelClick();
    EXPECT_TRUE(p->FreqPanel->isVisible());
    EXPECT_FALSE(p->ColorPanel->isVisible());
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->TreatmentPage, 62);
    // The current page's label is red; the other labels are grey (212, 212, 212).
    EXPECT_EQ(p->FreqLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(p->ColorLabel->palette().color(QPalette::WindowText), QColor(212, 212, 212));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    EXPECT_TRUE(p->PunctPanel->isVisible());
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->TreatmentPage, 63);
    // Showing the points page selects the first entry of its test list.
    EXPECT_EQ(p->TestDateList2->currentRow(), 0);
    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    EXPECT_TRUE(p->ColorPanel->isVisible());
    EXPECT_FALSE(p->PunctPanel->isVisible());
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->TreatmentPage, 61);
}

TEST_F(TreatmentUnit, LanguageGivesThePageLabelsTheirCaptions) {
    panel()->ColorLabel->setText(QString());
    ApplyLanguage(Form1);
    // ApplyLanguage writes each caption with two leading spaces.
    EXPECT_EQ(panel()->ColorLabel->text(), QStringLiteral("  Color treatment"));
    EXPECT_EQ(panel()->FreqLabel->text(), QStringLiteral("  Frequency treatment"));
    EXPECT_EQ(panel()->PunktLabel->text(), QStringLiteral("  Acupuncture"));
}

// At the smallest window the pages' left columns end inside their pages:
// their lists give up height and scroll, nothing hangs below the window.
TEST_F(TreatmentUnit, TheLeftColumnsFitThePagesAtTheSmallestWindow) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    TTreatmentPanel* p = panel();
    // The panel's size in a window of 1020 x 600.
    p->resize(1020, 509);
    // LayoutTreatmentPanel places the pages' children for the panel's present size.
    LayoutTreatmentPanel();
    for (QFrame* page : {p->ColorPanel, p->FreqPanel})
        for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden()) {
                // Each visible direct child must end within its page's last pixel row.
                EXPECT_LE(w->geometry().bottom(), page->height() - 1) << w->objectName().toStdString();
            }
    // Restored to a tall window, the lists take back their designed heights.
    p->resize(1500, 800);
    LayoutTreatmentPanel();
    // 13 rows of 21 pixels (the header plus 12 meridians) and 2 more give the designed height.
    EXPECT_EQ(p->MeridianGrid->height(), 13 * 21 + 2);
}

TEST_F(TreatmentUnit, LayoutDividesThePageLabelsInThree) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    Form1->resize(1500, 900);
    LayoutTreatmentPanel();
    const TTreatmentPanel* p = panel();
    // The panel's width less 4, divided by three. For a panel 1000 wide, w = 332, so ColorLabel is
    // 331 wide and FreqLabel starts 334 to its right.
    const int w = (p->width() - 4) / 3;
    EXPECT_EQ(p->ColorLabel->width(), w - 1);
    EXPECT_EQ(p->FreqLabel->x(), p->ColorLabel->x() + w + 2);
    // The third label ends inside the panel.
    EXPECT_LE(p->PunktLabel->geometry().right(), p->width() - 1);
    // sLabel17 sits at a fixed fraction of the colour page's width, cut down to a whole pixel.
    EXPECT_EQ(p->sLabel17->x(), static_cast<int>(p->ColorPanel->width() * 0.4538232373386296));
    // The test list box ends 8 pixels before sLabel17.
    EXPECT_EQ(p->TestDateBox->width(), p->sLabel17->x() - p->TestDateBox->x() - 8);
}

TEST_F(TreatmentUnit, TheFrequencyPageMadeWhenFirstShownShowsTheTestOfTheOtherPages) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int chosen = addTest(QStringLiteral("Z61"), day(2), 40, 20);
    // The stored frequency text '7.5&' holds one item, which the first matching frequency cell is
    // expected to show.
    query(QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', ?, '7.5&', '')"), {chosen});
    Form1->SelectedTestCode = chosen;
    enterTreatment(QStringLiteral("Z61"));
    // Entering shows the colour page only; the frequency page and its rows are not made until
    // first shown.
    EXPECT_FALSE(panel()->FreqPageMade());
    EXPECT_TRUE(FreqDateFrames.isEmpty());
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(chosen));

    panel()->FreqLabelClick();
    ASSERT_TRUE(panel()->FreqPageMade());
    EXPECT_TRUE(panel()->FreqPanel->isVisibleTo(panel()));
    // On being made, the frequency page's client grid is bound to the clients data source.
    EXPECT_EQ(panel()->ClientGrig->DataSource(), DataModule2->ClientsDataSource);
    // Newest first: the chosen test is the first row, and the one picked.
    ASSERT_EQ(FreqDateFrames.size(), 2);
    EXPECT_EQ(FreqDateFrames[0]->TestCode.trimmed(), QString::number(chosen));
    EXPECT_TRUE(FreqDateFrames[0]->Date->font().bold());
    EXPECT_FALSE(FreqDateFrames[1]->Date->font().bold());
    // The frequency grid's labels are the same as the meridian grid's.
    EXPECT_EQ(GridCell(panel()->LeftFreqGrid, 0, 0), GridCell(panel()->MeridianGrid, 0, 1));
    // Column 2 carries the left value, 40.
    EXPECT_EQ(GridCell(panel()->LeftFreqGrid, 2, 0), QStringLiteral("40"));
    // FindFreqPointByLabel(0, 0) gives the index of the cell for the first row's label, and that
    // cell shows the stored "7.5".
    EXPECT_EQ(panel()->FreqCells[FindFreqPointByLabel(0, 0)]->Text(), QStringLiteral("7.5"));
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(chosen));
}
