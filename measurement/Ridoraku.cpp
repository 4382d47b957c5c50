#include "Ridoraku.h"

#include "MainUnit.h"
#include "RidorakuPanel.h"

// The Ryodoraku page is not built yet: the panel shows itself and nothing more.
void ShowRidorakuPanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->RidorakuPanel);
    Form->PanelId = 4;
}

void ClearRyodorakuFrameTable() {}
void InitSymptomInfo() {}
void CollectSymptomStates() {}
void SaveSymptoms() {}
void LayoutRyodorakuFilters() {}
