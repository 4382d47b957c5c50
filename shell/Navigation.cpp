/*
 * Switches the main window between its panels. A click becomes a plan: PlanPanelSwitch reads the
 * current PanelId and the pressed button and lists the NavStep values to run, first the steps that
 * leave the current panel (freeing frames, saving treatment pages, symptoms or comments), then the
 * steps that open the target. SwitchPanel runs that list in order through runStep, which handles
 * the steps that touch the shell directly and passes the others to Features(). The steps share
 * PanelId, SavedClientCode, Navigating and the cursor of DataModule2's clients table.
 */
#include "Navigation.h"

#include "DataUnit.h"
#include "FeatureHooks.h"
#include "MainUnit.h"
#include "ScreenCursor.h"
#include "StatusNote.h"
#include "ULocalization.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {

// A page of a test that did not open: the screen stays as it was, and the
// status bar says why when there is a client without tests.
void tellWhenNoTests(TForm1* Form, const QFrame* page) {
    // The note appears only when the feature step left the page hidden and the clients table is
    // open and positioned on a row, so a client is current but has nothing to show.
    TIBTable* clients = DataModule2->ClientsTable;
    if (!page->isHidden() || !clients->Active() || clients->Eof() || clients->IsEmpty())
        return;
    // An empty localized string falls back to the English text.
    const QString text = LocalizedText(QStringLiteral("ClientHasNoTests"));
    ShowStatusNote(Form, text.isEmpty() ? QStringLiteral("This client has no tests yet.") : text);
}

// Only the Ridoraku and Treatment plans contain the disable and enable steps, so every other
// button maps to TreatmentBtn without being used.
QToolButton* lockedButton(TForm1* Form, PanelButton button) {
    return button == PanelButton::Ridoraku ? Form->RidorakuBtn : Form->TreatmentBtn;
}

void runStep(TForm1* Form, NavStep step, PanelButton button) {
    switch (step) {
    case NavStep::DisablePanelButtons:
        // SetPanelButtons skips the button it is given, so the pressed button keeps its state
        // while the others are disabled.
        SetPanelButtons(Form, lockedButton(Form, button), true);
        break;
    case NavStep::EnablePanelButtons:
        SetPanelButtons(Form, lockedButton(Form, button), false);
        break;
    case NavStep::ReturnToClient: {
        Form->Navigating = true;
        // The guard clears Navigating when the scope ends, even if LocateClient throws, so the
        // flag is set only while this relocation runs.
        const auto quiet = qScopeGuard([Form] { Form->Navigating = false; });
        LocateClient(Form, Form->SavedClientCode);
        break;
    }
    case NavStep::LocateClient:
        // Same relocation as ReturnToClient, but without raising Navigating.
        LocateClient(Form, Form->SavedClientCode);
        break;
    case NavStep::StopTestTimer:
        Form->TestTimer->stop();
        break;
    case NavStep::ReleaseTestBtn:
        Form->TestBtn->setDown(false);
        break;
    case NavStep::ReleaseTreatmentBtn:
        Form->TreatmentBtn->setDown(false);
        break;
    case NavStep::CloseQuery:
        DataModule2->IBQuery1->Close();
        break;
    case NavStep::ShowClientPanel:
        ShowOnlyPanel(Form, Form->Panel(PanelButton::Clients));
        Form->PanelId = 1;
        break;
    case NavStep::StartTestTimer:
        Form->TestTimer->start();
        break;
    case NavStep::ShowGraphicPanel:
        Features().runStep(Form, step);
        // The feature step shows the page first; the check then looks at whether it stayed hidden.
        tellWhenNoTests(Form, Form->Panel(PanelButton::Graph));
        break;
    case NavStep::ShowRidorakuPanel: {
        // The wait cursor covers both the feature step and the check, and is restored when the
        // case's scope ends.
        const ScreenCursor hourglass(Qt::WaitCursor);
        Features().runStep(Form, step);
        tellWhenNoTests(Form, Form->Panel(PanelButton::Ridoraku));
        break;
    }
    default:
        Features().runStep(Form, step);
        break;
    }
}

} // namespace

// Each lambda appends the leave steps for one kind of current panel, and the order of the calls
// per button sets the order of the saves. Example: with PanelId 6, no Model3DFrame, programme rows
// and no point recipe, Clients gives CloseBodyForm, SaveColorTreatment, SaveFreqTreatment,
// ReturnToClient, ShowClientPanel.
QList<NavStep> PlanPanelSwitch(const TForm1* Form, PanelButton button) {
    const int id = Form->PanelId;
    QList<NavStep> s;
    const auto L0 = [&] {
        if (Form->Model3DFrame)
            s << NavStep::FreeAnalysisFrame;
    };
    const auto L1 = [&] {
        if (id != 6)
            return;
        s << NavStep::CloseBodyForm;
        const TreatmentWork work = Features().treatmentWork(Form);
        if (work.programmeRows)
            s << NavStep::SaveColorTreatment << NavStep::SaveFreqTreatment;
        if (work.pointRecipe)
            s << NavStep::SavePunctTreatment;
    };
    const auto L2 = [&](bool fromPlanning) {
        // Leaving panel 10 also returns to the saved client, except from the Plan button, which
        // passes false.
        if (id == 6 || (fromPlanning && id == 10))
            s << NavStep::ReturnToClient;
    };
    const auto L3 = [&] {
        if (id == 4)
            s << NavStep::SaveSymptoms;
    };
    const auto L4 = [&] {
        if (id == 7)
            s << NavStep::FreeTablesIni;
    };
    const auto L5 = [&] {
        if (id == 14)
            s << NavStep::SaveFreqDesComment;
    };
    const auto leaveAll = [&] {
        L0();
        L1();
        L2(true);
        L3();
        L4();
        L5();
    };
    // The measurement panel's sampling must not run on behind another panel.
    const auto stopMeasuring = [&] {
        if (id == 2)
            s << NavStep::StopTestTimer;
    };
    // No client means the clients cursor is past its last row.
    const bool noClient = DataModule2->ClientsTable->Eof();

    switch (button) {
    case PanelButton::Clients:
        leaveAll();
        s << NavStep::ShowClientPanel;
        break;
    case PanelButton::Graph:
        leaveAll();
        s << NavStep::ShowGraphicPanel;
        break;
    case PanelButton::Inquirer:
        leaveAll();
        s << NavStep::ShowInquirerPanel;
        break;
    case PanelButton::Desease:
        leaveAll();
        s << NavStep::ShowDeseasePanel;
        break;
    case PanelButton::Print:
        leaveAll();
        s << NavStep::ShowPrintPanel;
        break;
    case PanelButton::OpenPoint:
        leaveAll();
        stopMeasuring();
        s << NavStep::ShowOpenPointPanel;
        break;
    case PanelButton::Internet:
        leaveAll();
        stopMeasuring();
        s << NavStep::ShowInternetPanel;
        break;
    case PanelButton::Settings:
        // Settings omits L5, so leaving panel 14 for it adds no SaveFreqDesComment.
        L0();
        L1();
        L2(true);
        L3();
        L4();
        s << NavStep::ShowSettingsPanel;
        break;
    case PanelButton::Tables:
        // Tables omits L4, so leaving panel 7 for it adds no FreeTablesIni; the language is set up
        // before the table panel is shown.
        L0();
        L1();
        L2(true);
        L3();
        L5();
        s << NavStep::InitTablesLanguage << NavStep::ShowTablePanel;
        break;
    case PanelButton::Plan:
        // Plan calls L3 before L1, so symptoms are saved before the treatment pages.
        L0();
        L3();
        L1();
        L2(false);
        L4();
        L5();
        s << NavStep::ShowPlanPanel;
        break;
    case PanelButton::Test:
        L0();
        // With no client, only the analysis frame is freed and the button is released; the current
        // panel is not left.
        if (noClient) {
            s << NavStep::ReleaseTestBtn;
            break;
        }
        L3();
        L4();
        L1();
        L2(true);
        L5();
        s << NavStep::ShowMeasurePanel << NavStep::InitMeasureGrid << NavStep::StartTestTimer;
        break;
    case PanelButton::Ridoraku:
        s << NavStep::DisablePanelButtons;
        L0();
        // From panel 4 the plan is just disable, free frame, enable and AnalLabelClick; the
        // Ridoraku panel is not shown.
        if (id != 4) {
            L1();
            L2(true);
            L4();
            L5();
            s << NavStep::ShowRidorakuPanel;
        }
        // Enable is appended on both paths, so the buttons disabled above always come back.
        s << NavStep::EnablePanelButtons << NavStep::AnalLabelClick;
        break;
    case PanelButton::Treatment:
        s << NavStep::DisablePanelButtons;
        L0();
        // The query is closed even when there is no client.
        s << NavStep::CloseQuery;
        if (noClient) {
            s << NavStep::ReleaseTreatmentBtn;
        } else {
            // Pressed again on the treatment panel: the pages are saved before they reload.
            L1();
            // From panel 10 the saved client is located again before the treatment panel loads.
            if (id == 10)
                s << NavStep::LocateClient;
            L3();
            L4();
            L5();
            stopMeasuring();
            s << NavStep::ShowTreatmentPanel << NavStep::BuildColorSlots;
        }
        s << NavStep::EnablePanelButtons << NavStep::ColorLabelClick;
        break;
    }
    return s;
}

QString NavStepName(NavStep step) {
    // The names are indexed by enumerator value, so their order must follow NavStep's declaration;
    // the static_assert checks only the count.
    static const char* const names[] = {
        "DisablePanelButtons", "EnablePanelButtons", "FreeAnalysisFrame",   "CloseBodyForm",
        "SaveColorTreatment",  "SaveFreqTreatment",  "SavePunctTreatment",  "ReturnToClient",
        "LocateClient",        "SaveSymptoms",       "FreeTablesIni",       "SaveFreqDesComment",
        "StopTestTimer",       "ReleaseTestBtn",     "ReleaseTreatmentBtn", "CloseQuery",
        "ShowClientPanel",     "ShowMeasurePanel",   "InitMeasureGrid",     "StartTestTimer",
        "ShowGraphicPanel",    "ShowRidorakuPanel",  "AnalLabelClick",      "ShowInquirerPanel",
        "ShowTreatmentPanel",  "BuildColorSlots",    "ColorLabelClick",     "InitTablesLanguage",
        "ShowTablePanel",      "ShowDeseasePanel",   "ShowOpenPointPanel",  "ShowPlanPanel",
        "ShowPrintPanel",      "ShowInternetPanel",  "ShowSettingsPanel"};
    static_assert(std::size(names) == static_cast<int>(NavStep::ShowSettingsPanel) + 1);
    // step must be a declared enumerator for the index to stay inside the array.
    return QString::fromLatin1(names[static_cast<int>(step)]);
}

void SwitchPanel(TForm1* Form, PanelButton button) {
    // The plan is built once from the state at the click, so steps that change PanelId do not
    // change the rest of the list.
    const QList<NavStep> steps = PlanPanelSwitch(Form, button);
    try {
        for (NavStep step : steps)
            runStep(Form, step, button);
    } catch (...) {
        // On an exception every button is re-enabled, none skipped, before the exception is
        // rethrown, but only if this plan had disabled them.
        if (steps.contains(NavStep::DisablePanelButtons))
            SetPanelButtons(Form, nullptr, false);
        throw;
    }
}

void SetPanelButtons(TForm1* Form, QToolButton* Button, bool Disable) {
    const ScreenCursor busy(Qt::BusyCursor);
    for (QToolButton* b : Form->PanelButtons())
        if (b != Button)
            b->setEnabled(!Disable);
}

void LocateClient(TShell*, const QString& Code) {
    TIBTable* t = DataModule2->ClientsTable;
    const QString field = QStringLiteral("CODE_CLIENT");
    // When the current row already has the code the cursor stays put; an empty table or a cursor
    // at Eof always goes to LocateText.
    if (!t->IsEmpty() && !t->Eof() && t->FieldByName(field).AsString() == Code)
        return;
    t->LocateText(field, Code);
}

// Each click handler hands its own button to SwitchPanel.
void TForm1::ClientsBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Clients);
}
void TForm1::TestBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Test);
}
void TForm1::GraphBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Graph);
}
void TForm1::RidorakuBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Ridoraku);
}
void TForm1::TreatmentBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Treatment);
}
void TForm1::InquirerBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Inquirer);
}
void TForm1::TablesBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Tables);
}
void TForm1::DeseaseBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Desease);
}
void TForm1::OpenPointBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::OpenPoint);
}
void TForm1::PlanBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Plan);
}
void TForm1::PrintBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Print);
}
void TForm1::InternetBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Internet);
}
void TForm1::SettingsBtnClick(QObject*) {
    SwitchPanel(this, PanelButton::Settings);
}
