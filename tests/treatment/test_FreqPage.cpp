// The frequency page in the started program: the 24 frequency edits stored
// per client and test, the sort of one side, the test rows and the search in
// the disease lists.
#include "DataUnit.h"
#include "DecimalSpinEdit.h"
#include "FreqPage.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "StringGrid.h"
#include "TreatmentDates.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

class FreqPage : public TreatmentProgram {
protected:
    // Enters the panel for `client` and shows the frequency page.
    void enterFreqPage(const QString& client) {
        enterTreatment(client);
        Form1->Panel<TTreatmentPanel>()->FreqLabelClick();
        ASSERT_EQ(Form1->Panel<TTreatmentPanel>()->TreatmentPage, 62);
    }
    TDecimalSpinEdit* edit(int slot) const { return panel()->FreqCells[slot]; }
    void type(int slot, const QString& text) {
        edit(slot)->SetText(text);
        Form1->Panel<TTreatmentPanel>()->LE2Change(edit(slot));
    }
    QStringList freqRows() {
        return query(
            QStringLiteral("SELECT CODE_CLIENT, CODE_TEST, TREATMENT, \"COMMENT\" FROM FREQ_TREATMENT "
                           "ORDER BY CODE_CLIENT, CODE_TEST"));
    }
    TTreatmentFrame* freqRow(int index) const { return FreqDateFrames.value(index); }
    QStringList editTexts() const {
        QStringList texts;
        for (int i = 0; i < 24; ++i)
            texts << edit(i)->Text();
        return texts;
    }
};

// The stored text with the given items (slot -> text), "0" elsewhere.
QString stored(const QMap<int, QString>& items) {
    QString text;
    for (int i = 0; i < 24; ++i)
        text += items.value(i, QStringLiteral("0")) + QLatin1Char('&');
    return text;
}

} // namespace

TEST_F(FreqPage, FrequenciesAreStoredAsTypedUnderTheShownTestAndComeBack) {
    const int first = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int second = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterFreqPage(QStringLiteral("Z61"));
    ASSERT_EQ(FreqDateFrames.size(), 2);
    ASSERT_EQ(ShownTreatmentTest.testCode, QString::number(second));
    EXPECT_EQ(editTexts(), QStringList(24, QStringLiteral("0")));
    type(0, QStringLiteral("7,83"));  // left Lu, with the comma of a Russian desktop
    type(23, QStringLiteral("10.5")); // right Bl
    type(5, QString());               // an emptied edit reads "0"
    EXPECT_EQ(edit(5)->Text(), QStringLiteral("0"));
    // Clicking the other test's row stores the shown test's frequencies first.
    freqRow(1)->DateClick();
    EXPECT_EQ(freqRows(),
              QStringList{QStringLiteral("Z61|%1|%2|")
                              .arg(second)
                              .arg(stored({{0, QStringLiteral("7,83")}, {23, QStringLiteral("10.5")}}))});
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(first));
    EXPECT_EQ(editTexts(), QStringList(24, QStringLiteral("0")));
    freqRow(0)->DateClick();
    EXPECT_EQ(edit(0)->Text(), QStringLiteral("7,83"));
    EXPECT_EQ(edit(23)->Text(), QStringLiteral("10.5"));
    // Looking at the tests wrote nothing for the other one.
    EXPECT_EQ(freqRows().size(), 1);
}

// A lone decimal separator is no number: it is not stored, and its edit shows what is.
TEST_F(FreqPage, ALoneSeparatorIsNoFrequencyAndIsNotStored) {
    const int shown = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterFreqPage(QStringLiteral("Z61"));
    type(0, QStringLiteral("."));
    type(1, QStringLiteral(" , "));
    EXPECT_EQ(edit(0)->Text(), QStringLiteral("0"));
    EXPECT_EQ(edit(1)->Text(), QStringLiteral("0"));
    // Still in its edit when the page is left: the same.
    edit(2)->SetText(QStringLiteral(","));
    type(3, QStringLiteral("5."));
    Form1->ClientsBtnClick();
    EXPECT_EQ(edit(2)->Text(), QStringLiteral("0"));
    EXPECT_EQ(freqRows(),
              QStringList{QStringLiteral("Z61|%1|%2|").arg(shown).arg(stored({{3, QStringLiteral("5.")}}))});
}

TEST_F(FreqPage, MovingTheTestsTableDoesNotCarryTheFrequenciesElsewhere) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int shown = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterFreqPage(QStringLiteral("Z61"));
    type(4, QStringLiteral("33"));
    DataModule2->TestsTable->Last();
    Form1->ClientsBtnClick();
    EXPECT_EQ(freqRows(),
              QStringList{QStringLiteral("Z61|%1|%2|").arg(shown).arg(stored({{4, QStringLiteral("33")}}))});
}

TEST_F(FreqPage, ASortMovesTheFrequenciesWithTheirPointsAndStoresTheSameText) {
    std::array<int, 24> values{};
    for (int i = 0; i < 24; ++i)
        values[i] = i < 12 ? 100 - i : 50 + i; // left falls from Lu to Bl
    const int shown = addTest(QStringLiteral("Z61"), day(1), values);
    enterFreqPage(QStringLiteral("Z61"));
    type(0, QStringLiteral("1.5"));   // left Lu, the highest left value
    type(11, QStringLiteral("2"));    // left Bl, the lowest
    type(12, QStringLiteral("3.25")); // right Lu
    Form1->Panel<TTreatmentPanel>()->FreqLeftUpClick();
    // The lowest left value (Bl) is on top, with the right Bl point beside it.
    EXPECT_EQ(GridCell(panel()->LeftFreqGrid, 2, 0), QStringLiteral("89"));
    EXPECT_EQ(GridCell(panel()->RightFreqGrid, 1, 0), QString::number(50 + 23));
    EXPECT_EQ(edit(0)->Text(), QStringLiteral("2"));
    EXPECT_EQ(edit(11)->Text(), QStringLiteral("1.5"));
    EXPECT_EQ(edit(23)->Text(), QStringLiteral("3.25"));
    Form1->ClientsBtnClick();
    EXPECT_EQ(freqRows(), QStringList{QStringLiteral("Z61|%1|%2|")
                                          .arg(shown)
                                          .arg(stored({{0, QStringLiteral("1.5")},
                                                       {11, QStringLiteral("2")},
                                                       {12, QStringLiteral("3.25")}}))});
}

TEST_F(FreqPage, TwoMeridiansWithOneLabelKeepTheirOwnFrequencies) {
    const int shown = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    QTableWidget* names = Form1->Panel<TSettingsPanel>()->MeridianNameGrid;
    names->item(1, 2) ? names->item(1, 2)->setText(QStringLiteral("X"))
                      : names->setItem(1, 2, new QTableWidgetItem(QStringLiteral("X")));
    names->item(2, 2) ? names->item(2, 2)->setText(QStringLiteral("X"))
                      : names->setItem(2, 2, new QTableWidgetItem(QStringLiteral("X")));
    enterFreqPage(QStringLiteral("Z61"));
    type(0, QStringLiteral("4"));
    type(1, QStringLiteral("5"));
    Form1->ClientsBtnClick();
    EXPECT_EQ(freqRows(),
              QStringList{QStringLiteral("Z61|%1|%2|")
                              .arg(shown)
                              .arg(stored({{0, QStringLiteral("4")}, {1, QStringLiteral("5")}}))});
}

TEST_F(FreqPage, AStoredTextIsReadItemByItem) {
    const int shown = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    // Too short, an item that is no frequency, a comma and a point.
    query(QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', ?, '5&abc&0,5&  2.25 &', 'note')"),
          {QString::number(shown)});
    enterFreqPage(QStringLiteral("Z61"));
    QStringList expected(24, QStringLiteral("0"));
    expected[0] = QStringLiteral("5");
    expected[2] = QStringLiteral("0,5");
    expected[3] = QStringLiteral("2.25");
    EXPECT_EQ(editTexts(), expected);
    // The row's comment shows on the test's row.
    EXPECT_FALSE(freqRow(0)->Comment->isHidden());
    // Nothing changed: nothing is written back.
    Form1->ClientsBtnClick();
    EXPECT_EQ(freqRows(), QStringList{QStringLiteral("Z61|%1|5&abc&0,5&  2.25 &|note").arg(shown)});
}

TEST_F(FreqPage, ThePageShowsTheTestsValuesAndDeviations) {
    std::array<int, 24> values{};
    values.fill(50);
    values[0] = 55;  // left Lu
    values[1] = 45;  // left Pc
    values[12] = 60; // right Lu
    values[13] = 40; // right Pc
    addTest(QStringLiteral("Z61"), day(1), values);
    enterFreqPage(QStringLiteral("Z61"));
    const TStringGrid* left = panel()->LeftFreqGrid;
    EXPECT_EQ(GridCell(left, 0, 0), QStringLiteral("Lu"));
    EXPECT_EQ(GridCell(left, 2, 0), QStringLiteral("55"));
    EXPECT_EQ(GridCell(left, 3, 0), QStringLiteral("+10%"));
    EXPECT_EQ(GridCell(left, 3, 1), QStringLiteral("-10%"));
    EXPECT_EQ(GridCell(left, 3, 2), QStringLiteral("0%"));
    EXPECT_EQ(GridCell(panel()->RightFreqGrid, 2, 0), QStringLiteral("+20%"));
    EXPECT_FALSE(GridCell(left, 1, 0).isEmpty()); // the point's name from Dots24.INI
    // The grids draw their cells in the deviation colours.
    EXPECT_EQ(DeviationGridCellColor(left, 1, 0, 3, true), QColor(255, 225, 225));
    EXPECT_EQ(DeviationGridCellColor(left, 2, 1, 3, true), QColor(197, 239, 255));
    EXPECT_EQ(DeviationGridCellColor(panel()->RightFreqGrid, 0, 1, 2, false), QColor(197, 239, 255));
}

// The cells draw their text 5 pixels in from the left; the longest point
// name ("F6 ST42 Chongyang") keeps as much room before the right border.
TEST_F(FreqPage, EveryPointNameKeepsRoomBeforeItsCellsBorder) {
    addTest(QStringLiteral("Z61"), day(1), 50, 50);
    enterFreqPage(QStringLiteral("Z61"));
    QApplication::processEvents();
    struct Side {
        const TStringGrid* grid;
        int nameColumn;
    };
    for (const Side side : {Side{panel()->LeftFreqGrid, 1}, Side{panel()->RightFreqGrid, 0}})
        for (int row = 0; row < 12; ++row) {
            const QString name = GridCell(side.grid, side.nameColumn, row);
            ASSERT_FALSE(name.isEmpty());
            EXPECT_GE(side.grid->columnWidth(side.nameColumn),
                      QFontMetrics(side.grid->font()).horizontalAdvance(name) + 2 * 5)
                << name.toStdString();
        }
}

TEST_F(FreqPage, TheArrowsDoNothingWithoutATest) {
    enterFreqPage(QStringLiteral("Z63"));
    EXPECT_TRUE(FreqDateFrames.isEmpty());
    const auto before = TFreqTreat_vect[0].value;
    Form1->Panel<TTreatmentPanel>()->FreqLeftDownClick();
    Form1->Panel<TTreatmentPanel>()->FReqRightDownClick();
    EXPECT_TRUE(GridCell(panel()->LeftFreqGrid, 2, 0).isEmpty());
    EXPECT_EQ(TFreqTreat_vect[0].value, before);
    EXPECT_EQ(editTexts(), QStringList(24, QStringLiteral("0")));
}

TEST_F(FreqPage, TheDiseaseSearchFindsTheNextMatchInAnyCase) {
    query(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Cold', '1&#', '')"));
    query(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Influenza', '7.83&10&#', ' fever ')"));
    query(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Hidden flu', '&#', '')"));
    query(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Stomach FLU', '20&#', '')"));
    DataModule2->FreqDesTable->Refresh();
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterFreqPage(QStringLiteral("Z61"));
    panel()->DeseaseFoundEdit->setText(QStringLiteral("fLu"));
    Form1->Panel<TTreatmentPanel>()->DeseaseFoundBtnClick();
    EXPECT_EQ(DataModule2->FreqDesTable->FieldByName(QStringLiteral("DESEASE")).AsString(),
              QStringLiteral("Influenza"));
    EXPECT_EQ(panel()->FreqList->count(), 2);
    EXPECT_EQ(panel()->FreqList->currentItem()->text(), QStringLiteral("7.83"));
    EXPECT_EQ(panel()->DeseaseComment->toPlainText(), QStringLiteral("fever"));
    // The next click finds the next one; the list of one empty item stays hidden.
    Form1->Panel<TTreatmentPanel>()->DeseaseFoundBtnClick();
    EXPECT_EQ(DataModule2->FreqDesTable->FieldByName(QStringLiteral("DESEASE")).AsString(),
              QStringLiteral("Stomach FLU"));
    // No further match: the disease stays.
    Form1->Panel<TTreatmentPanel>()->DeseaseFoundBtnClick();
    EXPECT_EQ(DataModule2->FreqDesTable->FieldByName(QStringLiteral("DESEASE")).AsString(),
              QStringLiteral("Stomach FLU"));
    EXPECT_EQ(panel()->FreqList->currentItem()->text(), QStringLiteral("20"));
}
