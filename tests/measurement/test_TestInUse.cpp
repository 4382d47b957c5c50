// The test in use: the one measured and stored last is the one the Ryodoraku
// page, the treatment pages and the report work on, until the user picks
// another, whatever the pages showed before.
#include "DataUnit.h"
#include "DiagnosticPanel.h"
#include "MainUnit.h"
#include "MeasurementProgram.h"
#include "ReportWriter.h"
#include "RidorakuPanel.h"
#include "TreatmentDates.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

class TestInUse : public MeasurementProgram {
protected:
    // Enters the measurement panel, types `value` into every cell and
    // stores the test with Next at the last point of the order.
    void measureTest(int value, bool graphsFollow) {
        Form1->TestBtn->click();
        ASSERT_EQ(Form1->PanelId, 2);
        TDiagnosticPanel* p = Form1->Panel<TDiagnosticPanel>();
        p->NextToGraph->setChecked(graphsFollow);
        for (int column : {1, 2, 4, 5})
            for (int row = 1; row <= 6; ++row)
                p->DotsGrid1SetEditText(p->DotsGrid1, column, row, QString::number(value));
        Form1->Panel<TDiagnosticPanel>()->CurrentPointNumber = 24;
        p->next->click();
    }

    QList<int> storedCodes() {
        QList<int> codes;
        for (const QString& code : query(
                 QStringLiteral("SELECT CODE_TEST FROM TESTS WHERE CODE_CLIENT = 'Z61' ORDER BY CODE_TEST")))
            codes << code.toInt();
        return codes;
    }

    int ridorakuTest() { return Form1->Panel<TRidorakuPanel>()->RidorakuDate->currentData().toInt(); }

    // The treatment rows' test in bold: the one the pages show.
    QList<int> boldTreatmentTests() {
        QList<int> codes;
        for (const TTreatmentFrame* row : ColorDateFrames)
            if (row->Date->font().bold())
                codes << row->TestCode.trimmed().toInt();
        return codes;
    }
};

} // namespace

TEST_F(TestInUse, ANewlyStoredTestIsUsedOnEveryPageUntilAnotherIsPicked) {
    pickClient(QStringLiteral("Z61"));
    // The first test, with the graphs following: the graphs page picks it.
    measureTest(60, true);
    ASSERT_EQ(Form1->PanelId, 3);
    // The second, measured within the same second, without the graphs.
    measureTest(80, false);
    const QList<int> codes = storedCodes();
    ASSERT_EQ(codes.size(), 2);
    const int older = codes[0];
    const int newer = codes[1];

    Form1->RidorakuBtn->click();
    ASSERT_EQ(Form1->PanelId, 4);
    EXPECT_EQ(ridorakuTest(), newer);
    Form1->TreatmentBtn->click();
    ASSERT_EQ(Form1->PanelId, 6);
    EXPECT_EQ(boldTreatmentTests(), QList<int>{newer});
    EXPECT_EQ(ShownTreatmentTest.testCode.toInt(), newer);
    EXPECT_EQ(FixReportTest().test, QString::number(newer));

    // The user picks the older test on the Ryodoraku page: from then on it is the one in use.
    Form1->RidorakuBtn->click();
    ASSERT_EQ(Form1->PanelId, 4);
    QComboBox* dates = Form1->Panel<TRidorakuPanel>()->RidorakuDate;
    const int olderItem = dates->findData(older);
    ASSERT_GE(olderItem, 0);
    dates->setCurrentIndex(olderItem);
    Q_EMIT dates->activated(olderItem);
    EXPECT_EQ(Form1->SelectedTestCode, older);
    Form1->TreatmentBtn->click();
    EXPECT_EQ(boldTreatmentTests(), QList<int>{older});
    EXPECT_EQ(FixReportTest().test, QString::number(older));

    // A third test stored takes over again.
    measureTest(70, false);
    const QList<int> all = storedCodes();
    ASSERT_EQ(all.size(), 3);
    Form1->RidorakuBtn->click();
    EXPECT_EQ(ridorakuTest(), all[2]);
    EXPECT_TRUE(program->dialogs.shown.isEmpty()) << program->dialogs.Texts().join(u'\n').toStdString();
}

// The status bar names the current client on every panel, also on the
// graphs the measurement leads to.
TEST_F(TestInUse, TheStatusBarNamesTheClientOnEveryPanel) {
    pickClient(QStringLiteral("Z62"));
    Form1->ClientsBtn->click();
    const QString name = Form1->ClientLabel->text().trimmed();
    ASSERT_EQ(name, QStringLiteral("N1"));
    // Some panels put the cursor on a client of their own.
    const auto current = [] {
        return DataModule2->ClientsTable->FieldByName(QStringLiteral("NAME")).AsString();
    };
    for (QToolButton* button : Form1->PanelButtons()) {
        button->click();
        EXPECT_EQ(Form1->ClientLabel->text().trimmed(), current()) << button->objectName().toStdString();
        EXPECT_TRUE(Form1->ClientLabel->isVisible()) << button->objectName().toStdString();
    }
    Form1->ClientsBtn->click();
    measureTest(80, true);
    ASSERT_EQ(Form1->PanelId, 3);
    EXPECT_EQ(Form1->ClientLabel->text().trimmed(), name);
    EXPECT_TRUE(Form1->ClientLabel->isVisible());
    // A client picked in the planning panel's list is the current one there.
    Form1->PlanBtn->click();
    pickClient(QStringLiteral("Z61"));
    EXPECT_EQ(Form1->ClientLabel->text().trimmed(), QStringLiteral("N0"));
}
