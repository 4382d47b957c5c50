// Switching between the panels of the main window: every panel button first
// leaves the visible panel (closing what it opened, saving what it holds)
// and then enters its own. A switch is planned as a list of steps from the
// state at the moment of the click, then run step by step.
#pragma once

#include "PanelButton.h"

#include <QList>
#include <QString>

class QToolButton;
class TForm1;
class TShell;

enum class NavStep {
    DisablePanelButtons,
    EnablePanelButtons, // around the two slow switches
    FreeAnalysisFrame,  // leaving any panel
    CloseBodyForm,
    SaveColorTreatment,
    SaveFreqTreatment,
    SavePunctTreatment, // leaving the treatment panel
    ReturnToClient,     // back to SavedClientCode with the scroll handlers quiet
    LocateClient,       // back to SavedClientCode
    SaveSymptoms,       // leaving the Ryodoraku panel
    FreeTablesIni,      // leaving the tables panel
    SaveFreqDesComment, // leaving the settings panel
    StopTestTimer,
    ReleaseTestBtn,
    ReleaseTreatmentBtn,
    CloseQuery,
    ShowClientPanel,
    ShowMeasurePanel,
    InitMeasureGrid,
    StartTestTimer,
    ShowGraphicPanel,
    ShowRidorakuPanel,
    AnalLabelClick, // only while ShowSymptoms is hidden
    ShowInquirerPanel,
    ShowTreatmentPanel,
    BuildColorSlots,
    ColorLabelClick,
    InitTablesLanguage,
    ShowTablePanel,
    ShowDeseasePanel,
    ShowOpenPointPanel,
    ShowPlanPanel,
    ShowPrintPanel,
    ShowInternetPanel,
    ShowSettingsPanel,
};

// The steps a click on `button` runs, given the panel on screen and the
// state of the current client and the treatment page.
QList<NavStep> PlanPanelSwitch(const TForm1* Form, PanelButton button);
QString NavStepName(NavStep step);
// Plans and runs a switch. When a step fails the panel buttons are enabled
// again before the failure goes on to the error box.
void SwitchPanel(TForm1* Form, PanelButton button);

// Enables (Disable false) or disables every panel button except `Button`
// (none excepted when it is null).
void SetPanelButtons(TForm1* Form, QToolButton* Button, bool Disable);
// Makes the CLIENTS row with CODE_CLIENT equal to `Code` the current one;
// without a match the cursor ends at the table's end.
void LocateClient(TShell* Form, const QString& Code);
