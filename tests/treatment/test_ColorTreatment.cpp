// The colour page in the started program: the cells and the palette, the
// proposed colours, and the colours stored per client and test.
#include "ClickShape.h"
#include "ColorTreatment.h"
#include "DataUnit.h"
#include "Database.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "SqlRows.h"
#include "TreatmentDates.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

namespace {

class ColorTreatment : public TreatmentProgram {
protected:
    // The name must belong to a cell, since cell() gives nullptr otherwise.
    QColor cellColor(const QString& name) const { return cell(name)->BrushColor(); }
};

// One item with no colour. Each item is a first colour of three numbers, then a second colour of
// three numbers, then "&". A full treatment text is 24 items.
const QString None = QStringLiteral("0/0/0/0/0/0/&");

// The stored text with item `index` (0..23) given, the others without colour.
QString withItem(int index, const QString& item) {
    // For example withItem(1, x) gives None, then x, then 22 × None.
    QString text;
    for (int i = 0; i < 24; ++i)
        text += i == index ? item : None;
    return text;
}

} // namespace

TEST_F(ColorTreatment, AColourPickedForACellIsStoredUnderTheShownTest) {
    const int first = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int second = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    // Rows are listed newest first, and the panel opens on the newest test.
    ASSERT_EQ(ShownTreatmentTest.testCode, QString::number(second));
    paint(QStringLiteral("ML_1"), 0);  // left Lu, first colour red
    // Cells map to items as follows: M is the first colour and F the second, L is items 0–11 and R
    // items 12–23, and the number picks the item within its half. So FR_12 is item 12 + 11 = 23,
    // second colour.
    paint(QStringLiteral("FR_12"), 4); // right Bl, second colour green
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(255, 0, 0));
    EXPECT_EQ(TTreat_vect[0].color1, QStringLiteral("255/0/0/"));
    EXPECT_EQ(TTreat_vect[23].color2, QStringLiteral("82/181/42/"));
    // Clicking the other row stores the shown test's colours first.
    row(1)->DateClick();
    QString stored;
    for (int i = 0; i < 24; ++i)
        stored += i == 0    ? QStringLiteral("255/0/0/0/0/0/&")
                  : i == 23 ? QStringLiteral("0/0/0/82/181/42/&")
                            : None;
    // Only the shown test got a row. The trailing "|" is its comment.
    EXPECT_EQ(colorRows(), QStringList{QStringLiteral("Z61|%1|%2|").arg(second).arg(stored)});
    // The new row's comment is an empty text, not NULL.
    EXPECT_EQ(query(QStringLiteral("SELECT '[' || \"COMMENT\" || ']' FROM COLOR_TREATMENT")),
              QStringList{QStringLiteral("[]")});
    // The other test has equal halves, so nothing is proposed for it.
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(Qt::black));
    // Back on that test its colours come from the table.
    row(0)->DateClick();
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(255, 0, 0));
    EXPECT_EQ(cellColor(QStringLiteral("FR_12")), QColor(82, 181, 42));
    // Switching away from `first` and back stored nothing for it. `first` only goes into the
    // failure message.
    EXPECT_EQ(colorRows().size(), 1) << first;
}

TEST_F(ColorTreatment, ColoursFindTheirTestAcrossThreeTestsAndTwoClients) {
    const int a1 = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int a2 = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    const int a3 = addTest(QStringLiteral("Z61"), day(3), 10, 10);
    const int b1 = addTest(QStringLiteral("Z62"), day(4), 10, 10);
    const int b2 = addTest(QStringLiteral("Z62"), day(5), 10, 10);
    enterTreatment(QStringLiteral("Z61")); // rows: a3, a2, a1
    row(1)->DateClick();
    paint(QStringLiteral("ML_2"), 0);
    // The points page's list leaves the tests table on the client's last
    // row; the shown test is still a2.
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    // The points page moved the tests table, but the colours still go to a2.
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(a2));
    // MR_3 is item 14, first colour; slot 6 is stored as 0/247/255/.
    paint(QStringLiteral("MR_3"), 6);
    // Leaving a2 for a1 stores a2's colours.
    row(2)->DateClick();               // a1
    pickClient(QStringLiteral("Z62")); // rows: b2, b1
    row(1)->DateClick();
    // FL_4 is item 3, second colour, under b1. Picking Z61 afterwards stores it.
    paint(QStringLiteral("FL_4"), 8);
    pickClient(QStringLiteral("Z61"));
    // Rows are ordered by client and then test: only a2 and b1, each holding only its own cells.
    EXPECT_EQ(
        colorRows(),
        (QStringList{
            QStringLiteral("Z61|%1|%2|")
                .arg(a2)
                .arg(QStringLiteral("0/0/0/0/0/0/&255/0/0/0/0/0/&") + None.repeated(12) +
                     QStringLiteral("0/247/255/0/0/0/&") + None.repeated(9)),
            QStringLiteral("Z62|%1|%2|").arg(b1).arg(withItem(3, QStringLiteral("0/0/0/169/2/223/&")))}));
    // Each test shows its own colours again, and the tests never touched
    // show none.
    const QString code = QString::number(a1);
    // a1 and a3 were only looked at, so each should show no colour.
    for (int i = 0; i < ColorDateFrames.size(); ++i) {
        row(i)->DateClick();
        const bool isA2 = row(i)->TestCode == QString::number(a2);
        EXPECT_EQ(cellColor(QStringLiteral("ML_2")), isA2 ? QColor(255, 0, 0) : QColor(Qt::black)) << i;
    }
    pickClient(QStringLiteral("Z62"));
    row(0)->DateClick();
    EXPECT_EQ(cellColor(QStringLiteral("FL_4")), QColor(Qt::black));
    row(1)->DateClick();
    EXPECT_EQ(cellColor(QStringLiteral("FL_4")), QColor(169, 2, 223));
    // The codes go into the failure message only; untouched tests have no row.
    EXPECT_EQ(colorRows().size(), 2) << a3 << b2 << code.toStdString();
}

TEST_F(ColorTreatment, RePressingTheTreatmentButtonStoresTheShownTestFirst) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int shown = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("ML_5"), 2);
    // Moving the tests table elsewhere must not carry the colours with it.
    DataModule2->TestsTable->Last();
    Form1->TreatmentBtnClick();
    // Stored under the test that was shown, not under the tests table's current row, and the
    // rebuilt panel shows the colour again.
    EXPECT_EQ(
        colorRows(),
        QStringList{
            QStringLiteral("Z61|%1|%2|").arg(shown).arg(withItem(4, QStringLiteral("255/253/65/0/0/0/&")))});
    EXPECT_EQ(cellColor(QStringLiteral("ML_5")), QColor(255, 253, 65));
}

TEST_F(ColorTreatment, LeavingThePanelStoresTheColours) {
    const int shown = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("FL_2"), 1);
    // Leaving for the clients panel stores the shown test's colours.
    Form1->ClientsBtnClick();
    EXPECT_EQ(
        colorRows(),
        QStringList{
            QStringLiteral("Z61|%1|%2|").arg(shown).arg(withItem(1, QStringLiteral("0/0/0/255/108/0/&")))});
}

TEST_F(ColorTreatment, LookingWritesNothing) {
    // Unequal halves get proposed colours, yet no step below paints a cell, and none writes a row.
    addTest(QStringLiteral("Z61"), day(1), 100, 50);
    addTest(QStringLiteral("Z61"), day(2), 10, 20);
    addTest(QStringLiteral("Z62"), day(3), 10, 20);
    enterTreatment(QStringLiteral("Z61"));
    row(1)->DateClick();
    row(0)->DateClick();
    Form1->Panel<TTreatmentPanel>()->LeftUpClick();
    Form1->Panel<TTreatmentPanel>()->FreqLabelClick();
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    pickClient(QStringLiteral("Z62"));
    Form1->TreatmentBtnClick();
    Form1->ClientsBtnClick();
    EXPECT_EQ(colorRows(), QStringList());
}

TEST_F(ColorTreatment, DefaultsAreProposedFromTheDeviations) {
    std::array<int, 24> v{};
    v.fill(50);
    // Index 0 is left Lu and index 3 is left Lv in grid order. All other values sit at the mean of
    // 50.
    v[0] = 80; // left Lu above the mean
    v[3] = 20; // left Lv below it
    addTest(QStringLiteral("Z61"), day(1), v);
    enterTreatment(QStringLiteral("Z61"));
    // In this case the value above the mean fills only the first colour (ML), and the one below
    // fills both colours of Lv's cell.
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(255, 108, 0));
    EXPECT_EQ(cellColor(QStringLiteral("FL_1")), QColor(Qt::black));
    EXPECT_EQ(cellColor(QStringLiteral("ML_4")), QColor(0, 247, 255));
    EXPECT_EQ(cellColor(QStringLiteral("FL_4")), QColor(169, 2, 223));
    // Every other point lies at the mean of 50: no colour.
    EXPECT_EQ(cellColor(QStringLiteral("ML_2")), QColor(Qt::black));
    EXPECT_EQ(cellColor(QStringLiteral("MR_1")), QColor(Qt::black));
}

TEST_F(ColorTreatment, EqualValuesProposeNoColour) {
    addTest(QStringLiteral("Z61"), day(1), 40, 40);
    enterTreatment(QStringLiteral("Z61"));
    for (const TClickShape* cell : panel()->ZoneCells)
        EXPECT_EQ(cell->BrushColor(), QColor(Qt::black)) << cell->objectName().toStdString();
    // No proposal gives 24 empty items.
    EXPECT_EQ(ColorTreatmentText(), None.repeated(24));
}

TEST_F(ColorTreatment, SortedRowsStoreTheSameTextAsUnsorted) {
    std::array<int, 24> v{};
    // The values run 20..32 out of order: i = 0, 1, 2, 3 give 20, 27, 21, 28, so sorting changes
    // the row order.
    for (int i = 0; i < 24; ++i)
        v[i] = (i * 7) % 13 + 20;
    const int code = addTest(QStringLiteral("Z61"), day(1), v);
    enterTreatment(QStringLiteral("Z61"));
    // ML_3 is grid row 2, Ht, painted with slot 9.
    paint(QStringLiteral("ML_3"), 9);
    const QString unsorted = ColorTreatmentText();
    // Sorting rows reorders the cells, but not the stored item order.
    Form1->Panel<TTreatmentPanel>()->LeftDownClick();
    EXPECT_EQ(ColorTreatmentText(), unsorted);
    // The cells follow the sorted rows: Ht's colour is beside Ht's row.
    int htRow = -1;
    // Finds the row now holding meridian 2, which is Ht.
    for (int r = 0; r < 12; ++r)
        if (TTreat_vect[r].meridian == 2)
            htRow = r;
    ASSERT_GE(htRow, 0);
    // ZoneCells[2 × htRow] is taken as that row's first left cell; it carries slot 9's colour.
    EXPECT_EQ(panel()->ZoneCells[2 * htRow]->BrushColor(), QColor(255, 0, 229));
    Form1->ClientsBtnClick();
    EXPECT_EQ(colorRows(), QStringList{QStringLiteral("Z61|%1|%2|").arg(code).arg(unsorted)});
}

TEST_F(ColorTreatment, TwoMeridiansWithTheSameLabelKeepTheirOwnColours) {
    const int code = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    QTableWidget* names = Form1->Panel<TSettingsPanel>()->MeridianNameGrid;
    // Gives two grid rows the same label "X" in the settings grid.
    SetGridCell(names, 2, 1, QStringLiteral("X"));
    SetGridCell(names, 2, 2, QStringLiteral("X"));
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("ML_2"), 0); // Pc, labelled like Lu
    Form1->ClientsBtnClick();
    EXPECT_EQ(
        colorRows(),
        QStringList{
            QStringLiteral("Z61|%1|%2|").arg(code).arg(withItem(1, QStringLiteral("255/0/0/0/0/0/&")))});
    enterTreatment(QStringLiteral("Z61"));
    EXPECT_EQ(cellColor(QStringLiteral("ML_2")), QColor(255, 0, 0));
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(Qt::black));
}

TEST_F(ColorTreatment, AMalformedStoredTreatmentLoadsWhatCanBeRead) {
    const int code = addTest(QStringLiteral("Z61"), day(1), 100, 50);
    // The stored text is malformed: the first item reads, the second is "zz", the third is cut
    // short, and the rest are missing.
    query(QStringLiteral("INSERT INTO COLOR_TREATMENT VALUES ('Z61', ?, '255/0/0/0/0/0/&zz&0/0/', 'x')"),
          {code});
    enterTreatment(QStringLiteral("Z61"));
    // The readable first item loads; every later cell stays empty.
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(255, 0, 0));
    EXPECT_EQ(cellColor(QStringLiteral("ML_2")), QColor(Qt::black));
    EXPECT_EQ(cellColor(QStringLiteral("FR_12")), QColor(Qt::black));
    // Looking does not rewrite it; an edit stores a complete text.
    Form1->ClientsBtnClick();
    EXPECT_EQ(colorRows().size(), 1);
    // The broken text and its comment "x" are still stored unchanged.
    EXPECT_TRUE(colorRows()[0].endsWith(QStringLiteral("&zz&0/0/|x")));
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("ML_2"), 2);
    Form1->ClientsBtnClick();
    // The edit writes all 24 items, keeps the readable first one and leaves the comment "x" as it
    // was.
    EXPECT_EQ(colorRows(),
              QStringList{QStringLiteral("Z61|%1|%2|x")
                              .arg(code)
                              .arg(QStringLiteral("255/0/0/0/0/0/&255/253/65/0/0/0/&") + None.repeated(22))});
}

TEST_F(ColorTreatment, SavedColoursAreCommittedForOtherConnections) {
    const int code = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("ML_1"), 0);
    Form1->ClientsBtnClick();
    TIBDatabase other;
    other.DatabaseName = program->databasePath;
    other.Open();
    // A second connection sees the row, so the save was committed and not just held in the
    // program's transaction.
    EXPECT_EQ(SqlRows(other.Sql(), QStringLiteral("SELECT CODE_TEST FROM COLOR_TREATMENT")),
              QStringList{QString::number(code)});
}

TEST_F(ColorTreatment, ClosingTheProgramOnThePanelKeepsTheColours) {
    const int code = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("MR_1"), 0);
    Form1->FormClose();
    TIBDatabase other;
    other.DatabaseName = program->databasePath;
    other.Open();
    EXPECT_EQ(
        SqlRows(other.Sql(), QStringLiteral("SELECT CODE_TEST, TREATMENT FROM COLOR_TREATMENT")),
        QStringList{QStringLiteral("%1|%2").arg(code).arg(withItem(12, QStringLiteral("255/0/0/0/0/0/&")))});
}

TEST_F(ColorTreatment, ClearingOneCellOrAll) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    paint(QStringLiteral("ML_1"), 0);
    paint(QStringLiteral("FL_1"), 1);
    Form1->Panel<TTreatmentPanel>()->sButton13Click(); // clears FL_1, the selected cell
    EXPECT_EQ(cellColor(QStringLiteral("FL_1")), QColor(Qt::black));
    EXPECT_EQ(TTreat_vect[0].color2, QStringLiteral("0/0/0/"));
    EXPECT_EQ(TTreat_vect[0].color1, QStringLiteral("255/0/0/"));
    // Clearing also drops the selection and stops the cell's blinking.
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedZone, nullptr);
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TimerZone->isActive());
    // A palette click with no cell selected only marks the slot.
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(panel()->Slots[3]);
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedColorSlot, panel()->Slots[3]);
    // Only the chosen slot's Fons is shown.
    EXPECT_TRUE(panel()->Fons[3]->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->Fons[0]->isVisibleTo(panel()));
    Form1->Panel<TTreatmentPanel>()->sButton14Click();
    EXPECT_EQ(cellColor(QStringLiteral("ML_1")), QColor(Qt::black));
    // sButton14 clears every cell, giving 24 empty items.
    EXPECT_EQ(ColorTreatmentText(), None.repeated(24));
}

TEST_F(ColorTreatment, TheSelectedCellBlinksTenTicksOnItsOwnCount) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    TClickShape* blinking = cell(QStringLiteral("MR_2"));
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(blinking);
    EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->TimerZone->isActive());
    // Stopped so that only the hand-driven ticks below count.
    Form1->Panel<TTreatmentPanel>()->TimerZone->stop();
    for (int tick = 1; tick <= 9; ++tick) {
        Form1->Panel<TTreatmentPanel>()->TimerZoneTimer();
        // The cell is hidden on odd ticks and shown on even ones.
        EXPECT_EQ(blinking->isVisible(), tick % 2 == 0) << tick;
    }
    Form1->Panel<TTreatmentPanel>()->TimerZone->start();
    // The timer runs again so that the tenth tick can stop it; the cell ends shown.
    Form1->Panel<TTreatmentPanel>()->TimerZoneTimer();
    EXPECT_TRUE(blinking->isVisible());
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TimerZone->isActive());
    // While the colour programme plays the cells take no clicks.
    Form1->Panel<TTreatmentPanel>()->TaskTimer->start();
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(cell(QStringLiteral("ML_1")));
    Form1->Panel<TTreatmentPanel>()->TaskTimer->stop();
    // The click on ML_1 was refused, so MR_2 stays selected.
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedZone, blinking);
}

TEST_F(ColorTreatment, ARightClickRedefinesTheSlotAfterTheCellTookItsOldColour) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    // The slot dialog is replaced by a function that always picks 1/2/3.
    SetSlotColorDialog([](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); });
    paint(QStringLiteral("ML_6"), 0);
    Form1->Panel<TTreatmentPanel>()->Shape20MouseUp(panel()->Slots[0], Qt::RightButton);
    EXPECT_EQ(panel()->Slots[0]->BrushColor(), QColor(1, 2, 3));
    // ML_6, item 5, keeps the colour slot 0 had when it was painted.
    EXPECT_EQ(TTreat_vect[5].color1, QStringLiteral("255/0/0/"));
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(panel()->Slots[0]);
    // Only a new palette click carries the redefined colour to the selected cell.
    EXPECT_EQ(TTreat_vect[5].color1, QStringLiteral("1/2/3/"));
    // A cancelled dialog changes nothing.
    SetSlotColorDialog([](const QColor&) { return std::optional<QColor>(); });
    Form1->Panel<TTreatmentPanel>()->Shape20MouseUp(panel()->Slots[0], Qt::RightButton);
    EXPECT_EQ(panel()->Slots[0]->BrushColor(), QColor(1, 2, 3));
    Form1->Panel<TTreatmentPanel>()->Shape20MouseUp(panel()->Slots[1], Qt::LeftButton);
    // A left button release opens no dialog, so slot 1 keeps its colour.
    EXPECT_EQ(panel()->Slots[1]->BrushColor(), QColor(255, 108, 0));
}

TEST_F(ColorTreatment, TheSendColourBoxSwitchesThePlayerPanels) {
    TTreatmentPanel* p = panel();
    p->ActivePanelBox->setChecked(false);
    // The handler is called by hand after each setChecked.
    Form1->Panel<TTreatmentPanel>()->ActivePanelBoxClick();
    EXPECT_FALSE(p->ButtonPanel->isVisibleTo(p));
    EXPECT_TRUE(p->Panel1->isVisibleTo(p));
    EXPECT_TRUE(p->sButton13->isEnabled());
    EXPECT_FALSE(p->SendPlay->isEnabled());
    p->ActivePanelBox->setChecked(true);
    Form1->Panel<TTreatmentPanel>()->ActivePanelBoxClick();
    EXPECT_TRUE(p->ButtonPanel->isVisibleTo(p));
    EXPECT_FALSE(p->Panel1->isVisibleTo(p));
    // Both player panels take the same place, so one replaces the other.
    EXPECT_EQ(p->ButtonPanel->y(), p->Panel1->y());
    EXPECT_FALSE(p->sButton14Image->isEnabled());
    EXPECT_TRUE(p->StopColorButton->isEnabled());
    p->Color_Freq->setValue(17);
    // The slider's value appears in HzLabel with " Hz" after it.
    EXPECT_EQ(p->HzLabel->text(), QStringLiteral("17 Hz"));
}
