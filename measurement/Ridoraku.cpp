// Entering the Ryodoraku page and the handlers of its controls: the date
// box, the tabs, the filter toggles and their layout.
#include "Ridoraku.h"

#include "DataUnit.h"
#include "DateText.h"
#include "GraphicPanel.h"
#include "RidorakuPage.h"
#include "RidorakuPanel.h"
#include "Shell.h"
#include "ULocalization.h"
#include "Unit4.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <algorithm>

using namespace RidorakuPage;

std::array<TRiodoracuFrame*, 24> RyodorakuFrames{};
TSymptInfoArray SymptInfo;
std::array<TValue_mass, 24> ValueMass;
int RyodorakuMean = 0;
int RyodorakuCorridor = 0;
int RyodorakuValue = 0;
int RyodorakuClass = 0;

namespace {

// The colour ShowSymptoms takes on entry and after each click on it.
const QColor ShowGrey(212, 212, 212);

// Builds the rows again with the states in memory, keeping the list hidden
// while it is made.
void rebuildRows() {
    TRidorakuPanel* p = page();
    hideRowsOffScreen();
    // showTableRows runs when this scope ends, after the box is shown, on any way out.
    const auto rowsShown = qScopeGuard(showTableRows);
    FreeRyodorakuFrames();
    ShowRyodorakuAnalysis();
    RestoreSymptomChecks();
    if (Shell()->ProgramFont)
        ApplyFont(p->RidorakuBox, *Shell()->ProgramFont);
    p->RidorakuBox->show();
}

} // namespace

TRidorakuPanel* RidorakuPage::page() {
    return Shell()->Panel<TRidorakuPanel>();
}

QString RidorakuPage::clientCode() {
    TIBTable* clients = DataModule2->ClientsTable;
    // A closed, empty or exhausted clients table gives an empty code, which callers take as no
    // client.
    if (!clients->Active() || clients->Eof() || clients->IsEmpty())
        return QString();
    return clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed();
}

QVariant ChosenTestCode() {
    const QComboBox* box = page()->RidorakuDate;
    // An empty box, index -1, gives an invalid QVariant, which SelectTestByDate ignores.
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

void ShowRidorakuPanel(TShell* Form) {
    TDataModule2* dm = DataModule2;
    TRidorakuPanel* p = Form->Panel<TRidorakuPanel>();
    const QString client = clientCode();
    if (client.isEmpty())
        return;
    TIBTable* tests = dm->TestsTable;
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), client.toUpper()));
    tests->SetFiltered(true);
    tests->First();
    p->RidorakuDate->clear();
    // When the client has no tests, the date box is left empty and the panel is not shown.
    if (tests->Eof() || tests->IsEmpty())
        return;
    const int code = tests->FieldIndex(QStringLiteral("CODE_TEST"));
    const int date = tests->FieldIndex(QStringLiteral("TEST_DATE"));
    int selected = -1;
    // Fetches 256 rows at a time until every filtered test has a date item holding its CODE_TEST;
    // the row matching Form->SelectedTestCode is remembered.
    for (int row = 0;; ++row) {
        while (row >= tests->FetchedCount() && tests->CanFetchMore())
            tests->FetchMore(256);
        if (row >= tests->FetchedCount())
            break;
        const QDateTime when = tests->CellValue(row, date).toDateTime();
        p->RidorakuDate->addItem(DateText::FormatDateTime(when), tests->CellValue(row, code));
        if (tests->CellValue(row, code).toInt() == Form->SelectedTestCode)
            selected = row;
    }
    // No match falls back to the first date.
    p->RidorakuDate->setCurrentIndex(selected < 0 ? 0 : selected);

    // Rows left to do from an earlier visit are not made while the page shows.
    forgetDueRows();
    hideRowsOffScreen();
    ShowOnlyPanel(Form, p);
    Form->PanelId = 4;
    SetLabelColor(p->ShowSymptoms, ShowGrey);
    const auto rowsShown = qScopeGuard(showTableRows);
    FreeRyodorakuFrames();
    ResetSymptomStates();
    // A test last picked on a built graphs page, with IBQuery1 on a row, overrides that choice; a
    // code not in the box leaves it.
    const TGraphicPanel* graphs = Form->Built<TGraphicPanel>(PanelButton::Graph);
    if (graphs && graphs->GraphTestPicked == 1 && dm->IBQuery1->Active() && !dm->IBQuery1->IsEmpty() &&
        !dm->IBQuery1->Eof()) {
        // The test last shown on the graphs page, by its code.
        const int picked =
            p->RidorakuDate->findData(dm->IBQuery1->FieldByName(QStringLiteral("CODE_TEST")).Value());
        if (picked >= 0)
            p->RidorakuDate->setCurrentIndex(picked);
    }
    // The symptoms are loaded only after the date box is settled; then the rows are built and
    // their ticks restored.
    LoadSymptoms();
    ShowRyodorakuAnalysis();
    RestoreSymptomChecks();
    if (Form->ProgramFont)
        ApplyFont(p->RidorakuBox, *Form->ProgramFont);
    p->RidorakuBox->show();
    // The 3D view is offered where the viewer is installed.
    p->cb3D->setVisible(AnatomyLibraryAvailable());
    // A 3D box left checked runs its handler again for the current test.
    if (p->cb3D->isChecked())
        cb3DClick();
}

void SelectTestByDate() {
    const QVariant code = ChosenTestCode();
    // Moves the tests table's cursor; nothing happens for an invalid code.
    if (code.isValid())
        DataModule2->TestsTable->Locate(QStringLiteral("CODE_TEST"), code);
}

void LayoutRyodorakuFilters() {
    // Lays out only an existing panel, so a call before the first visit builds nothing.
    if (Shell() && Shell()->BuiltPanel(PanelButton::Ridoraku))
        LayoutRyodorakuFilters(Shell()->Panel<TRidorakuPanel>());
}

void LayoutRyodorakuFilters(TRidorakuPanel* p) {
    // Seven labels each take an eighth of sLabel180's width less 4: 800 gives 96.
    const int a = p->sLabel180->width() / 8 - 4;
    for (QLabel* l : std::initializer_list<QLabel*>{p->ShowSymptoms, p->LeftOrgan, p->RightOrgan, p->InOrgan,
                                                    p->YanOrgan, p->HightCond, p->LawCond})
        l->resize(a, l->height());
    const auto rightOf = [](const QWidget* w) { return w->x() + w->width(); };
    // Labels are chained left to right with 3-pixel gaps between groups, and AllCond fills the
    // width up to 7 pixels from the edge.
    p->LeftOrgan->move(rightOf(p->ShowSymptoms) + 3, p->LeftOrgan->y());
    p->RightOrgan->move(rightOf(p->LeftOrgan), p->RightOrgan->y());
    p->InOrgan->move(rightOf(p->RightOrgan) + 3, p->InOrgan->y());
    p->YanOrgan->move(rightOf(p->InOrgan), p->YanOrgan->y());
    p->HightCond->move(rightOf(p->YanOrgan) + 3, p->HightCond->y());
    p->LawCond->move(rightOf(p->HightCond), p->LawCond->y());
    p->AllCond->move(rightOf(p->LawCond), p->AllCond->y());
    p->AllCond->resize(p->sLabel180->width() - p->AllCond->x() - 7, p->AllCond->height());
}

void UpdateAllCondLabel() {
    const QList<TClickLabel*> six = page()->FilterToggles();
    // AllCond shows on only when every filter toggle is on; std::all_of makes an empty list count
    // as all on.
    SetToggle(page()->AllCond, std::all_of(six.begin(), six.end(), [](QLabel* t) { return ToggleOn(t); }));
}

void LeftOrganClick(QLabel* toggle) {
    SetToggle(toggle, !ToggleOn(toggle));
    UpdateAllCondLabel();
}

void AllCondClick() {
    const bool on = !ToggleOn(page()->AllCond);
    for (TClickLabel* t : page()->AllToggles())
        SetToggle(t, on);
}

void ShowSymptomsClick() {
    // Ticks are taken from the rows in view before rebuildRows frees them.
    CollectSymptomStates();
    SetLabelColor(page()->ShowSymptoms, ShowGrey);
    rebuildRows();
}

void RidorakuDateChange() {
    TRidorakuPanel* p = page();
    // On the symptoms tab the rows are rebuilt for the new test; on the analysis tab the analysis
    // is redone.
    if (TabActive(p->sLabel8)) {
        // The ticks so far belong to the test shown before the change.
        CollectSymptomStates();
        SaveSymptoms();
        const auto rowsShown = qScopeGuard(showTableRows);
        FreeRyodorakuFrames();
        ResetSymptomStates();
        LoadSymptoms();
        rebuildRows();
    } else if (TabActive(p->AnalLabel)) {
        p->AnalLabelClick(nullptr);
    }
    if (p->cb3D->isChecked())
        cb3DClick();
    // Moves the table to the chosen test and keeps its code as the shell's SelectedTestCode, which
    // preselects the date on the next entry.
    SelectTestByDate();
    TIBTable* tests = DataModule2->TestsTable;
    if (!tests->Eof() && !tests->IsEmpty())
        Shell()->SelectedTestCode = tests->FieldByName(QStringLiteral("CODE_TEST")).AsInteger();
}

void sLabel8Click() {
    TRidorakuPanel* p = page();
    // Switches to the symptoms tab, hides the analysis form when there is one, shows the filters
    // and refreshes as a date change does.
    SetTabActive(p->sLabel8, true);
    SetTabActive(p->AnalLabel, false);
    if (AnalForm)
        AnalForm->hide();
    p->ShowSymptoms->show();
    for (TClickLabel* t : p->AllToggles())
        t->show();
    p->sLabel180->show();
    RidorakuDateChange();
}

void AnalysisTabClick() {
    Shell()->Panel<TRidorakuPanel>()->AnalLabelClick(nullptr);
}
