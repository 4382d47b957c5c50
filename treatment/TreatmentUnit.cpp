#include "TreatmentUnit.h"

#include "DataUnit.h"
#include "MainUnit.h"
#include "TreatmentPanel.h"

// The treatment panel is not built yet; until it is, there are no date frames
// to build and no colour or frequency treatment to store.
void FreeColorDateFrames() {}
void BuildColorDateFrames(bool) {}
void FreeFreqDateFrames() {}
void BuildFreqDateFrames(bool) {}
void FillTestDateList(QListWidget*) {}
void SaveColorTreatment() {}
void SaveFreqTreatment() {}
void ResetTreatmentPage() {}

void ShowTreatmentPanel(TForm1* Form) {
    Form->PanelId = 61;
    if (!DataModule2->ClientsTable->Eof())
        Form->SavedClientCode =
            DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    ShowOnlyPanel(Form, Form->TreatmentPanel);
    Form->PanelId = 6;
}

void BuildColorSlots(TForm1*) {}
void SavePunctTreatment() {}
void LayoutTreatmentPanel() {}
void InitTreatmentFrameLists() {}
void InitColorPage() {}
void MapFreqEdits() {}
void SaveFreqDesComment() {}

void TForm1::ColorLabelClick(QObject*) {}
