/*
 * Tests for switching between panels: the ordered step lists that PlanPanelSwitch returns, the
 * buttons that run those switches on a started program, where LocateClient leaves the clients
 * table, and recovery when a switch fails. Each test builds a StartedProgram and first checks its
 * started flag, because every later line reads the globals Form1 and DataModule2. The plan table
 * sets the state that planning reads and compares the names of the steps it returns: the panel id,
 * one cell of the treatment grid, InqScrollBox2Tag, an analysis frame and the position of the
 * clients table. The other tests click Form1's buttons and check PanelId, which built panels are
 * hidden, the buttons' "current" property and enabled state, and the dialogs the program recorded.
 */
#include "ClientPanel.h"
#include "ClientUnit.h"
#include "DataUnit.h"
#include "IBTable.h"
#include "MainUnit.h"
#include "Navigation.h"
#include "Ridoraku.h"
#include "RidorakuPanel.h"
#include "StartedProgram.h"
#include "StatusNote.h"
#include "StringGrid.h"
#include "TreatmentPanel.h"
#include "Unit4.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The client code on the clients table's current row.
QString currentClient() {
    return DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
}

} // namespace

// The panel on screen, what it holds, the button pressed, and the steps in their order.
struct PlanCase {
    const char* name;
    // Written to Form1->PanelId before planning, so the plan sees this panel as the one being
    // left.
    int panelBefore;
    PanelButton button;
    // Full or Blank. When leaving treatment, a Full cell adds SaveColorTreatment and
    // SaveFreqTreatment, and a Blank cell adds neither.
    const char* leftGridCell; // cell (1, 1) of the treatment panel's LeftGrid
    // A value of 1 adds SavePunctTreatment when leaving the treatment panel, even when the cell is
    // Blank.
    int punctTag;             // tag of InqScrollBox2
    // When set, a new TAnalForm is placed in Model3DFrame. Plans that leave panel 1 or 4, or press
    // Ridoraku on panel 4, then begin their steps with FreeAnalysisFrame.
    bool analysisFrame;       // Model3DFrame set
    // Last followed by Next moves past the last row, so the table sits at its end with no current
    // client.
    bool noClient;            // clients table at its end
    QStringList steps;
};

// Lets gtest print the case by its name in failure output.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(NavigationPlanTest, LeaveStepsThenEnterSteps) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    const PlanCase& c = GetParam();
    Form1->PanelId = c.panelBefore;
    Form1->Panel<TTreatmentPanel>()->LeftGrid->SetCell(1, 1, QString::fromUtf8(c.leftGridCell));
    Form1->Panel<TTreatmentPanel>()->InqScrollBox2Tag = c.punctTag;
    // The frame created here is freed by the FreeAnalysisFrame call after the comparison, whether
    // or not the plan lists that step.
    if (c.analysisFrame)
        Form1->Model3DFrame = new TAnalForm;
    if (c.noClient) {
        DataModule2->ClientsTable->Last();
        DataModule2->ClientsTable->Next();
    }
    QStringList names;
    // NavStepName turns each planned step into the name the table compares against.
    for (NavStep step : PlanPanelSwitch(Form1, c.button))
        names << NavStepName(step);
    EXPECT_EQ(names, c.steps);
    FreeAnalysisFrame(Form1);
}

// Blank is three spaces. The plans treat it like an empty cell: "TreatmentBlankCellToClients"
// saves no colour or frequency treatment.
const char* const Full = "12";
const char* const Blank = "   ";

// Leaving panel 6 starts with CloseBodyForm. Leaving 6 or 10 for another panel adds
// ReturnToClient, and going from 10 to Treatment adds LocateClient instead. Leaving 4 saves
// symptoms, leaving 14 saves the comment, and leaving 2 stops the test timer. Tables to Tables
// initialises the language, while leaving 7 frees the INI. Ridoraku and Treatment are wrapped in
// Disable/EnablePanelButtons and end with a label click, and Treatment adds CloseQuery first.
// Without a client, Test and Treatment release their button instead of showing a panel.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationPlanTest,
    testing::Values(
        PlanCase{"TreatmentToClients",
                 6,
                 PanelButton::Clients,
                 Full,
                 1,
                 false,
                 false,
                 {"CloseBodyForm", "SaveColorTreatment", "SaveFreqTreatment", "SavePunctTreatment",
                  "ReturnToClient", "ShowClientPanel"}},
        PlanCase{"TreatmentBlankCellToClients",
                 6,
                 PanelButton::Clients,
                 Blank,
                 1,
                 false,
                 false,
                 {"CloseBodyForm", "SavePunctTreatment", "ReturnToClient", "ShowClientPanel"}},
        PlanCase{"PlanningToGraphs",
                 10,
                 PanelButton::Graph,
                 "",
                 0,
                 false,
                 false,
                 {"ReturnToClient", "ShowGraphicPanel"}},
        PlanCase{"PlanningToPlanning", 10, PanelButton::Plan, "", 0, false, false, {"ShowPlanPanel"}},
        PlanCase{
            "TreatmentToPlanning",
            6,
            PanelButton::Plan,
            Full,
            0,
            false,
            false,
            {"CloseBodyForm", "SaveColorTreatment", "SaveFreqTreatment", "ReturnToClient", "ShowPlanPanel"}},
        PlanCase{"RyodorakuToPlanning",
                 4,
                 PanelButton::Plan,
                 "",
                 0,
                 true,
                 false,
                 {"FreeAnalysisFrame", "SaveSymptoms", "ShowPlanPanel"}},
        PlanCase{"SettingsToSettings", 14, PanelButton::Settings, "", 0, false, false, {"ShowSettingsPanel"}},
        PlanCase{"SettingsToInternet",
                 14,
                 PanelButton::Internet,
                 "",
                 0,
                 false,
                 false,
                 {"SaveFreqDesComment", "ShowInternetPanel"}},
        PlanCase{"TablesToTables",
                 7,
                 PanelButton::Tables,
                 "",
                 0,
                 false,
                 false,
                 {"InitTablesLanguage", "ShowTablePanel"}},
        PlanCase{"TablesToClients",
                 7,
                 PanelButton::Clients,
                 "",
                 0,
                 false,
                 false,
                 {"FreeTablesIni", "ShowClientPanel"}},
        PlanCase{"RyodorakuToMeasure",
                 4,
                 PanelButton::Test,
                 "",
                 0,
                 false,
                 false,
                 {"SaveSymptoms", "ShowMeasurePanel", "InitMeasureGrid", "StartTestTimer"}},
        PlanCase{"TreatmentToMeasure",
                 6,
                 PanelButton::Test,
                 Full,
                 0,
                 false,
                 false,
                 {"CloseBodyForm", "SaveColorTreatment", "SaveFreqTreatment", "ReturnToClient",
                  "ShowMeasurePanel", "InitMeasureGrid", "StartTestTimer"}},
        PlanCase{"MeasureWithoutClient",
                 1,
                 PanelButton::Test,
                 "",
                 0,
                 true,
                 true,
                 {"FreeAnalysisFrame", "ReleaseTestBtn"}},
        PlanCase{"RyodorakuAgain",
                 4,
                 PanelButton::Ridoraku,
                 "",
                 0,
                 true,
                 false,
                 {"DisablePanelButtons", "FreeAnalysisFrame", "EnablePanelButtons", "AnalLabelClick"}},
        PlanCase{"TreatmentToRyodoraku",
                 6,
                 PanelButton::Ridoraku,
                 Blank,
                 0,
                 false,
                 false,
                 {"DisablePanelButtons", "CloseBodyForm", "ReturnToClient", "ShowRidorakuPanel",
                  "EnablePanelButtons", "AnalLabelClick"}},
        PlanCase{"TreatmentAgainSavesFirst",
                 6,
                 PanelButton::Treatment,
                 Full,
                 1,
                 false,
                 false,
                 {"DisablePanelButtons", "CloseQuery", "CloseBodyForm", "SaveColorTreatment",
                  "SaveFreqTreatment", "SavePunctTreatment", "ShowTreatmentPanel", "BuildColorSlots",
                  "EnablePanelButtons", "ColorLabelClick"}},
        PlanCase{"PlanningToTreatment",
                 10,
                 PanelButton::Treatment,
                 "",
                 0,
                 false,
                 false,
                 {"DisablePanelButtons", "CloseQuery", "LocateClient", "ShowTreatmentPanel",
                  "BuildColorSlots", "EnablePanelButtons", "ColorLabelClick"}},
        PlanCase{"MeasureToTreatment",
                 2,
                 PanelButton::Treatment,
                 "",
                 0,
                 false,
                 false,
                 {"DisablePanelButtons", "CloseQuery", "StopTestTimer", "ShowTreatmentPanel",
                  "BuildColorSlots", "EnablePanelButtons", "ColorLabelClick"}},
        PlanCase{"TreatmentWithoutClient",
                 1,
                 PanelButton::Treatment,
                 "",
                 0,
                 false,
                 true,
                 {"DisablePanelButtons", "CloseQuery", "ReleaseTreatmentBtn", "EnablePanelButtons",
                  "ColorLabelClick"}},
        PlanCase{"MeasureToOpenPoints",
                 2,
                 PanelButton::OpenPoint,
                 "",
                 0,
                 false,
                 false,
                 {"StopTestTimer", "ShowOpenPointPanel"}},
        PlanCase{"MeasureToInternet",
                 2,
                 PanelButton::Internet,
                 "",
                 0,
                 false,
                 false,
                 {"StopTestTimer", "ShowInternetPanel"}},
        PlanCase{"SettingsToDiseases",
                 14,
                 PanelButton::Desease,
                 "",
                 0,
                 false,
                 false,
                 {"SaveFreqDesComment", "ShowDeseasePanel"}},
        PlanCase{"ClientsToPrint", 1, PanelButton::Print, Full, 1, false, false, {"ShowPrintPanel"}},
        PlanCase{"RyodorakuToQuestionnaire",
                 4,
                 PanelButton::Inquirer,
                 "",
                 0,
                 false,
                 false,
                 {"SaveSymptoms", "ShowInquirerPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each button from the clients panel: the panel it shows and the id afterwards.
TEST(Navigation, EachButtonShowsItsPanel) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // Open points and Internet keep the id of the panel before them, which here is 1. Every other
    // button sets its own id.
    struct Case {
        QToolButton* button;
        QFrame* panel;
        int panelId;
    };
    const Case cases[] = {
        {Form1->TestBtn, Form1->Panel(PanelButton::Test), 2},
        {Form1->GraphBtn, Form1->Panel(PanelButton::Graph), 3},
        {Form1->RidorakuBtn, Form1->Panel(PanelButton::Ridoraku), 4},
        {Form1->TreatmentBtn, Form1->Panel(PanelButton::Treatment), 6},
        {Form1->InquirerBtn, Form1->Panel(PanelButton::Inquirer), 5},
        {Form1->TablesBtn, Form1->Panel(PanelButton::Tables), 7},
        {Form1->DeseaseBtn, Form1->Panel(PanelButton::Desease), 8},
        {Form1->OpenPointBtn, Form1->Panel(PanelButton::OpenPoint), 1},
        {Form1->PlanBtn, Form1->Panel(PanelButton::Plan), 10},
        {Form1->PrintBtn, Form1->Panel(PanelButton::Print), 15},
        {Form1->InternetBtn, Form1->Panel(PanelButton::Internet), 1},
        {Form1->SettingsBtn, Form1->Panel(PanelButton::Settings), 14},
    };
    // Every case starts from the clients panel through ClientsBtn, so each switch leaves panel 1.
    for (const Case& c : cases) {
        Form1->ClientsBtn->click();
        ASSERT_EQ(Form1->PanelId, 1);
        c.button->click();
        EXPECT_EQ(Form1->PanelId, c.panelId) << c.button->objectName().toStdString();
        // Only the panels built so far are checked, and only the target panel may be visible among
        // them.
        for (QFrame* panel : Form1->BuiltPanels())
            EXPECT_EQ(panel->isHidden(), panel != c.panel) << c.button->objectName().toStdString();
        // The "current" property marks the pressed button and is cleared on ClientsBtn.
        EXPECT_TRUE(c.button->property("current").toBool());
        EXPECT_FALSE(Form1->ClientsBtn->property("current").toBool());
        // Every panel button must be enabled again once the switch ends.
        for (QToolButton* b : Form1->PanelButtons())
            EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

TEST(Navigation, OpenPointsFromTheMeasurementStopsSamplingAndKeepsTheId) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // Measuring starts the test timer. Open points and Internet stop it while keeping PanelId at
    // 2, as planned in "MeasureToOpenPoints" and "MeasureToInternet".
    Form1->TestBtn->click();
    ASSERT_TRUE(Form1->TestTimer->isActive());
    Form1->OpenPointBtn->click();
    EXPECT_FALSE(Form1->TestTimer->isActive());
    EXPECT_EQ(Form1->PanelId, 2);
    Form1->TestBtn->click();
    Form1->InternetBtn->click();
    EXPECT_FALSE(Form1->TestTimer->isActive());
    EXPECT_EQ(Form1->PanelId, 2);
}

TEST(Navigation, LeavingThePlanningPanelReturnsToItsClient) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // In the fixture data the second client is Z62.
    DataModule2->ClientsTable->Next();
    ASSERT_EQ(currentClient(), QStringLiteral("Z62"));
    // Opening planning records the current client in SavedClientCode.
    Form1->PlanBtn->click();
    EXPECT_EQ(Form1->SavedClientCode, QStringLiteral("Z62"));
    // The table is moved away on purpose, so that leaving planning must bring it back to the saved
    // client.
    DataModule2->ClientsTable->Last();
    Form1->GraphBtn->click();
    EXPECT_EQ(currentClient(), QStringLiteral("Z62"));
    // Navigating is false again once the switch is over.
    EXPECT_FALSE(Form1->Navigating);
}

TEST(Navigation, MeasuringWithoutAClientDoesNothing) {
    // Built from empty lists, so there is no current client. The Test button then stays on the
    // clients panel and the test timer stays stopped.
    StartedProgram program({}, {});
    ASSERT_TRUE(program.started);
    Form1->TestBtn->click();
    EXPECT_EQ(Form1->PanelId, 1);
    EXPECT_FALSE(Form1->Panel<TClientPanel>()->isHidden());
    EXPECT_FALSE(Form1->TestTimer->isActive());
}

TEST(Navigation, TheTestPagesOfAClientWithoutTestsKeepTheScreenAndSayWhy) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // Z63 has no tests.
    ASSERT_TRUE(DataModule2->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z63")));
    for (QToolButton* button : {Form1->GraphBtn, Form1->RidorakuBtn}) {
        Form1->ClientsBtn->click();
        ASSERT_EQ(Form1->PanelId, 1);
        // The note is hidden first, so that its being visible after the click comes from that
        // click alone.
        if (QLabel* note = StatusNoteLabel(Form1))
            note->hide();
        button->click();
        EXPECT_EQ(Form1->PanelId, 1) << button->objectName().toStdString();
        for (QFrame* panel : Form1->BuiltPanels())
            EXPECT_EQ(panel->isHidden(), panel != Form1->Panel<TClientPanel>())
                << button->objectName().toStdString();
        QLabel* note = StatusNoteLabel(Form1);
        ASSERT_NE(note, nullptr) << button->objectName().toStdString();
        EXPECT_TRUE(note->isVisible()) << button->objectName().toStdString();
        // Both Graph and Ridoraku keep the clients panel on screen and explain why in the status
        // note rather than in a dialog.
        EXPECT_EQ(note->text(), QStringLiteral("This client has no tests yet."));
        for (QToolButton* b : Form1->PanelButtons())
            EXPECT_TRUE(b->isEnabled());
    }
    // A client with tests: the page opens and nothing is said.
    ASSERT_TRUE(DataModule2->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61")));
    Form1->ClientsBtn->click();
    StatusNoteLabel(Form1)->hide();
    Form1->GraphBtn->click();
    EXPECT_EQ(Form1->PanelId, 3);
    EXPECT_TRUE(StatusNoteLabel(Form1)->isHidden());
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

// LocateClient ends where a walk with Next from the first row would: on the
// client with that exact code, or on the last row with the table at its end,
// the card showing that row; the scroll handlers run once.
TEST(Navigation, LocateClientEndsWhereAWalkWouldWithOneScroll) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    TIBTable* t = DataModule2->ClientsTable;
    int scrolls = 0;
    // The original AfterScroll handler is kept and called from the wrapper, so the card still
    // updates while scrolls are counted.
    const TDataSet::Event handler = t->AfterScroll;
    t->AfterScroll = [&](TDataSet* d) {
        ++scrolls;
        handler(d);
    };
    const auto card = [] { return Form1->Panel<TClientPanel>()->IDLabel->text(); };
    struct Case {
        const char* code;
        const char* endsOn;
        bool eof;
    };
    // The match is exact and case-sensitive. "z63" and the prefix "Z6" find nothing, so the search
    // ends on the last row, Z63, with Eof true. Each search fires AfterScroll once, even one that
    // runs off the end.
    for (const Case& c : {Case{"Z63", "Z63", false}, Case{"Z62", "Z62", false}, Case{"z63", "Z63", true},
                          Case{"Z61", "Z61", false}, Case{"Z6", "Z63", true}}) {
        scrolls = 0;
        LocateClient(Form1, QLatin1String(c.code));
        EXPECT_EQ(currentClient(), QLatin1String(c.endsOn)) << c.code;
        EXPECT_EQ(t->Eof(), c.eof) << c.code;
        EXPECT_TRUE(card().endsWith(QLatin1String(c.endsOn))) << c.code << ": " << card().toStdString();
        EXPECT_EQ(scrolls, 1) << c.code;
    }
    // Already there: nothing moves.
    LocateClient(Form1, QStringLiteral("Z61"));
    scrolls = 0;
    LocateClient(Form1, QStringLiteral("Z61"));
    EXPECT_EQ(scrolls, 0);
}

// The clients' places in the list are kept from the first LocateClient on:
// after clients are stored through the table and deleted as the user deletes
// them, LocateClient still ends on the client at the place a walk from the
// first row finds it, with its card. (The deletions come last: a client
// stored after them could take a deleted client's place and key.)
TEST(Navigation, LocateClientKeepsThePlacesOfStoredAndDeletedClients) {
    // 300 codes, Z61 to Z6300, all passed to StartedProgram with 0 in the second list.
    QStringList codes;
    for (int i = 1; i <= 300; ++i)
        codes << QStringLiteral("Z6%1").arg(i);
    StartedProgram program(codes, QList<int>(codes.size(), 0));
    ASSERT_TRUE(program.started);
    TIBTable* t = DataModule2->ClientsTable;
    LocateClient(Form1, QStringLiteral("Z6250"));
    // Z6250 is the 250th code and RecNo counts from 0, so it is 249.
    EXPECT_EQ(t->RecNo(), 249);
    // Three clients, N0 to N2, are stored through the table with Insert and Post.
    for (int i = 0; i < 3; ++i) {
        t->Insert();
        t->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("N%1").arg(i));
        t->FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("New"));
        t->Post();
    }
    for (const char* code : {"Z610", "Z6200"}) {
        LocateClient(Form1, QLatin1String(code));
        // Each deletion asks for confirmation, and the queued Yes answers it; the ASSERT below
        // counts the two boxes.
        program.dialogs.Queue(QMessageBox::Yes);
        DeleteClient();
    }
    ASSERT_EQ(program.dialogs.shown.size(), 2);
    // Reopening makes the table read the stored rows again before the order is compared.
    t->Close();
    t->Open();

    // A separate table over CLIENTS, walked with Next, gives the order that LocateClient must
    // agree with.
    TIBTable walk(DataModule2->IBDatabase1);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    QStringList order;
    for (; !walk.Eof(); walk.Next())
        order << walk.FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    // 300 stored clients plus 3 new ones minus 2 deleted gives 301.
    ASSERT_EQ(order.size(), 301);
    ASSERT_FALSE(order.contains(QStringLiteral("Z6200")));
    // Checks every fifth place counting down from the end, so each search starts away from its
    // target.
    for (int i = order.size() - 1; i >= 0; i -= 5) {
        LocateClient(Form1, order[i]);
        EXPECT_EQ(t->RecNo(), i) << order[i].toStdString();
        EXPECT_EQ(currentClient(), order[i]);
        EXPECT_TRUE(Form1->Panel<TClientPanel>()->IDLabel->text().endsWith(order[i]))
            << order[i].toStdString();
    }
    // The new clients are found at the places the walk gave them, which the Eof check confirms is
    // not past the end of the table.
    for (int i = 0; i < 3; ++i) {
        LocateClient(Form1, QStringLiteral("N%1").arg(i));
        EXPECT_EQ(t->RecNo(), order.indexOf(QStringLiteral("N%1").arg(i))) << i;
        EXPECT_FALSE(t->Eof()) << i;
    }
}

// A switch that fails on its way: the error box shows, the buttons work again,
// the cursor is the normal one, and the program goes on with the next event.
TEST(Navigation, AFailingSwitchIsReportedAndTheLoopGoesOn) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // Planning with a saved client makes the Ridoraku switch go back to Z62, which fails on the
    // closed table.
    Form1->PanelId = 10;
    Form1->SavedClientCode = QStringLiteral("Z62");
    DataModule2->ClientsTable->Close(); // re-positioning the client cannot work now
    bool nextEventRan = false;
    QEventLoop loop;
    // The click is posted through a zero timer so that it runs inside the loop. The 10 ms timer
    // then shows that the loop still dispatches events after the failure.
    QTimer::singleShot(0, Form1, [] { Form1->RidorakuBtnClick(nullptr); });
    QTimer::singleShot(10, &loop, [&] {
        nextEventRan = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(nextEventRan);
    ASSERT_EQ(program.dialogs.shown.size(), 1);
    // The failure is reported once, as an error box.
    EXPECT_EQ(program.dialogs.shown[0].kind, DialogKind::Error);
    for (QToolButton* b : Form1->PanelButtons())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // No override cursor is left behind, and Navigating is cleared.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Form1->Navigating);
}
