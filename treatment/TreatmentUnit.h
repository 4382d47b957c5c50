// The treatment panel's operations that other parts of the program call.
#pragma once

class QListWidget;

void FreeColorDateFrames();
void BuildColorDateFrames(bool Select);
void FreeFreqDateFrames();
void BuildFreqDateFrames(bool Select);
void FillTestDateList(QListWidget* List);
void SaveColorTreatment();
void SaveFreqTreatment();
void ResetTreatmentPage();

class TForm1;

// Enters the treatment panel (PanelId 61 while it builds, then 6).
void ShowTreatmentPanel(TForm1* Form);
void BuildColorSlots(TForm1* Form);
void SavePunctTreatment();
// Lays the panel out; on resize while the treatment panel is shown.
void LayoutTreatmentPanel();
void InitTreatmentFrameLists();
void InitColorPage();
void MapFreqEdits();
// Stores the settings page's disease comment when a disease is picked.
void SaveFreqDesComment();
