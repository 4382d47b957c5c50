#include "TreatmentUnit.h"

#include "BodyForm.h"
#include "ClickShape.h"
#include "ColorTreatment.h"
#include "DataUnit.h"
#include "Database.h"
#include "FreqButtonsPanel.h"
#include "FreqPage.h"
#include "ItemList.h"
#include "MeanCorridor.h"
#include "MeasureOrder.h"
#include "MessageTexts.h"
#include "Navigation.h"
#include "ProgrammePlayer.h"
#include "PunctPage.h"
#include "ScreenCursor.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TreatmentControls.h"
#include "TreatmentDates.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentLayout.h"
#include "TreatmentPanel.h"
#include "TreatmentRecords.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

std::array<TTreatRecord, 24> TTreat_vect;
int TreatmentMean = 0;
int SelectedFrameIndex = 0;
TreatmentTestKey ShownTreatmentTest;

namespace {

const QColor PageLabelGrey(212, 212, 212);

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

void markPage(TClickLabel* shown) {
    const TTreatmentPanel* p = panel();
    for (TClickLabel* label : {p->ColorLabel, p->FreqLabel, p->PunktLabel}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, label == shown ? QColor(Qt::red) : PageLabelGrey);
        label->setPalette(pal);
    }
}

void showPage(QFrame* page) {
    TTreatmentPanel* p = panel();
    for (QFrame* f : {p->ColorPanel, p->FreqPanel, p->PunctPanel})
        f->setVisible(f == page);
}

void setArrowsEnabled(bool on) {
    TTreatmentPanel* p = panel();
    for (QWidget* arrow : {p->LeftUp, p->LeftDown, p->RightUp, p->RightDown})
        arrow->setEnabled(on);
}

// Copies the meridian grid's rows `firstRow` .. 12 into the points page's grid.
void copyMeridianGrid(int firstRow) {
    TTreatmentPanel* p = panel();
    if (!p->PunctPageMade())
        return;
    for (int row = firstRow; row <= 12; ++row)
        for (int col = 0; col < 3; ++col)
            SetGridCell(p->PunctPage->PunctGrid, col, row, GridCell(p->MeridianGrid, col, row));
}

void copyMeridianLabels() {
    TTreatmentPanel* p = panel();
    for (int i = 1; i <= 12; ++i) {
        const QString label = GridCell(p->MeridianGrid, 0, i);
        SetGridCell(p->LeftGrid, 0, i - 1, label);
        if (p->FreqPageMade())
            SetGridCell(p->LeftFreqGrid, 0, i - 1, label);
    }
}

// Walks the clients from row `from` on without moving the cursor; the row
// whose field `field` contains `text` (ignoring case), or -1.
int findClientRow(int from, const QString& field, const QString& text) {
    TIBTable* clients = DataModule2->ClientsTable;
    const int column = clients->FieldIndex(field);
    const QString wanted = text.toLower();
    for (int row = from;; ++row) {
        while (row >= clients->FetchedCount() && clients->CanFetchMore())
            clients->FetchMore(256);
        if (row >= clients->FetchedCount())
            return -1;
        if (clients->CellValue(row, column).toString().toLower().contains(wanted))
            return row;
    }
}

// Makes row `row` the current client once: the scroll handlers store the
// shown treatment and list the new client's tests.
void positionClient(int row) {
    DataModule2->ClientsTable->MoveTo(row);
}

// Builds the questionnaire in the current language; the date list and the
// group list wait meanwhile.
void buildQuestionnaire(TShell* Form) {
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    const std::array<QWidget*, 2> waiting{p->TestDateList2, p->PunctPage->InqScrollBox2};
    for (QWidget* w : waiting) {
        w->setEnabled(false);
        w->setCursor(Qt::WaitCursor);
    }
    const auto ready = qScopeGuard([waiting] {
        for (QWidget* w : waiting) {
            w->setEnabled(true);
            w->unsetCursor();
        }
    });
    BuildSymptomQuestionnaire(p->PunctPage, true, true);
    p->InqScrollBox2Tag = 1;
    p->TreatmentTextsStale = false;
}

} // namespace

bool LoadTreatmentTest(const QString& client, const QString& testCode) {
    TIBTable* tests = DataModule2->TestsTable;
    if (testCode.isEmpty() || !tests->LocateText(QStringLiteral("CODE_TEST"), testCode))
        return false;
    // The players play the shown test's treatment; another test stops them.
    StopPlayersForTest({client, testCode});
    ShownTreatmentTest = {client, testCode};
    ComputeColorDeviations(ReadTestValues(tests));
    LoadPointNamesFromDots24();
    FillColorGrids();
    LoadColorTreatment();
    ComputeFreqDeviations();
    LoadFreqTreatment();
    FillFreqGrids();
    setArrowsEnabled(true);
    copyMeridianGrid(1);
    copyMeridianLabels();
    return true;
}

void SaveShownTreatment() {
    if (!GridCell(panel()->LeftGrid, 2, 1).isEmpty())
        SaveColorTreatment();
    if (panel()->FreqPageMade() && !GridCell(panel()->LeftFreqGrid, 2, 1).isEmpty())
        SaveFreqTreatment();
}

void ResetTreatmentPage() {
    TTreatmentPanel* p = panel();
    for (int r = 0; r < 12; ++r) {
        for (int c : {1, 2})
            SetGridCell(p->LeftGrid, c, r, QString());
        for (int c : {0, 1})
            SetGridCell(p->RightGrid, c, r, QString());
        for (int c : {1, 2})
            SetGridCell(p->MeridianGrid, c, r + 1, QString());
        if (!p->FreqPageMade())
            continue;
        for (int c : {1, 2, 3})
            SetGridCell(p->LeftFreqGrid, c, r, QString());
        for (int c : {0, 1, 2})
            SetGridCell(p->RightFreqGrid, c, r, QString());
    }
    ResetFreqCells();
    ClearAllPointColors();
    ShownTreatmentTest = {};
}

void ShowTreatmentPanel(TShell* Form) {
    const ScreenCursor starting(Qt::BusyCursor);
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    TDataModule2* dm = DataModule2;
    ShowOnlyPanel(Form, p);
    // The rows take the width of their box, so the box gets its size first.
    LayoutTreatmentPanel();
    SetGridCell(p->MeridianGrid, 1, 0,
                MessageTexts().TextLeft2.isEmpty() ? QStringLiteral("Left") : MessageTexts().TextLeft2);
    SetGridCell(p->MeridianGrid, 2, 0,
                MessageTexts().TextRight2.isEmpty() ? QStringLiteral("Right") : MessageTexts().TextRight2);
    Form->SavedClientCode = TreatmentClientCode();
    // While PanelId is 61 the clients table's scroll handlers do nothing.
    Form->PanelId = 61;
    if (dm->ClientsTable->Filtered()) {
        dm->ClientsTable->SetFiltered(false);
        LocateClient(Form, Form->SavedClientCode);
    }
    ResetTreatmentPage();
    Form->PanelId = 6;
    // No page shows until the colour label's step, which loads the chosen
    // test: listing the tests here leaves them unread, so the test is read once.
    p->TreatmentPage = 0;
    for (int i = 1; i <= 12; ++i)
        SetGridCell(p->MeridianGrid, 0, i, MeridianGridLabel(i));
    // The other grids take their labels from the meridian grid.
    copyMeridianLabels();
    dm->ClientsTableAfterScroll(nullptr);
    // A frequency page made before shows the chosen disease list; one made
    // later shows it then.
    if (p->FreqPageMade())
        dm->FreqDesTableAfterScroll(nullptr);
    setArrowsEnabled(true);
    copyMeridianGrid(0);
}

void ShowPunctPageState() {
    TTreatmentPanel* p = panel();
    LayOutTreatmentPunctPage(p);
    copyMeridianGrid(0);
    FillTestDateList(p->TestDateList2);
}

void ShowFreqPageState(TShell* Form) {
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    LayOutTreatmentFreqPage(p);
    // The test shown, as its loading left the page's records.
    if (!ShownTreatmentTest.IsEmpty())
        FillFreqGrids();
    copyMeridianLabels();
    // Listing the tests leaves the test chosen on the other pages chosen.
    const int chosen = SelectedFrameIndex;
    {
        const TestsReadOnce readOnce;
        FreeFreqDateFrames();
        BuildFreqDateFrames(false);
    }
    SelectedFrameIndex = chosen;
    SelectTreatmentFrame(FreqDateFrames, chosen, false);
    DataModule2->FreqDesTableAfterScroll(nullptr);
}

void TTreatmentPanel::ColorLabelClick(QObject*) {
    CloseBodyForm(Shell());
    showPage(ColorPanel);
    markPage(ColorLabel);
    if (TreatmentPage == 63)
        SavePunctTreatment();
    SelectTestOnPage(1, true);
    TreatmentPage = 61;
}

void TTreatmentPanel::FreqLabelClick(QObject*) {
    CloseBodyForm(Shell());
    SaveShownTreatment();
    EnsureFreqPage();
    showPage(FreqPanel);
    markPage(FreqLabel);
    if (TreatmentPage == 63)
        SavePunctTreatment();
    SelectTestOnPage(2, TreatmentPage == 63);
    TreatmentPage = 62;
}

void TTreatmentPanel::PunktLabelClick(QObject*) {
    SaveShownTreatment();
    EnsurePunctPage();
    showPage(PunctPanel);
    markPage(PunktLabel);
    // The questionnaire is built when its page shows, not on entering the
    // panel: many visits never open this page, and building its answers
    // need not delay the panel's first view.
    if (TreatmentTextsStale)
        buildQuestionnaire(Shell());
    SelectTestOnPage(3, true);
    TreatmentPage = 63;
}

void TTreatmentPanel::SheetFindClick(QObject*) {
    const QString text = SheetEditor->text();
    if (text.isEmpty())
        return;
    // The search starts after the current client and does not wrap.
    const int found =
        findClientRow(DataModule2->ClientsTable->RecNo() + 1, QStringLiteral("CODE_CLIENT"), text);
    if (found >= 0)
        positionClient(found);
    ClientSheetGrid->setFocus();
}

void TTreatmentPanel::ClientFoundBtnClick(QObject*) {
    const QString text = ClientFoundEdit->text();
    if (text.isEmpty())
        return;
    const int found = findClientRow(0, QStringLiteral("NAME"), text);
    if (found < 0)
        return;
    positionClient(found);
    ClientGrig->setFocus();
}

void SavePunctTreatment() {
    // A page never made holds no answers.
    if (TPunctPage* page = panel()->PunctPage)
        SavePunctTreatment(page);
}

void TreatmentClientChanged(TShell* Form, const QString& client) {
    // A programme plays one client's treatment; another client stops it.
    StopPlayersForClient(client);
    if (Form->PanelId != 6 || Form->Navigating)
        return;
    const TTreatmentPanel* panel = Form->Panel<TTreatmentPanel>();
    for (QWidget* arrow : {panel->LeftUp, panel->LeftDown, panel->RightUp, panel->RightDown})
        arrow->setEnabled(false);
    const TestsReadOnce readOnce;
    FreeColorDateFrames();
    BuildColorDateFrames(panel->TreatmentPage == 61);
    FreeFreqDateFrames();
    BuildFreqDateFrames(panel->TreatmentPage == 62);
    if (panel->PunctPageMade())
        FillTestDateList(panel->TestDateList2);
}

void TreatmentClientLeaving(TShell* Form) {
    if (Form->PanelId != 6 || Form->Navigating)
        return;
    if (!Form->Panel<TTreatmentPanel>()->LeftGrid->Cell(1, 1).isEmpty()) {
        SaveColorTreatment();
        SaveFreqTreatment();
        ResetTreatmentPage();
    }
}

TreatmentWork HeldTreatmentWork(const TShell* Form) {
    const auto* treatment = Form->Built<TTreatmentPanel>(PanelButton::Treatment);
    if (!treatment)
        return {};
    return {!treatment->LeftGrid->Cell(1, 1).trimmed().isEmpty(), treatment->InqScrollBox2Tag != 0};
}

void ShowFrequencyDisease(TShell* Form) {
    if (Form->PanelId != 6)
        return;
    TIBTable* table = DataModule2->FreqDesTable;
    TTreatmentPanel* panel = Form->Panel<TTreatmentPanel>();
    panel->EnsureFreqPage();
    panel->DeseaseComment->setPlainText(table->FieldByName(QStringLiteral("COMMENT")).AsString().trimmed());
    panel->FreqList->clear();
    panel->FreqList->addItems(SplitItemList(table->FieldByName(QStringLiteral("FREQ")).AsString()));
    panel->FreqList->setCurrentRow(panel->FreqList->count() > 0 ? 0 : -1);
}
