// The Ryodoraku analysis page.
#pragma once

class TForm1;

// Enters the Ryodoraku panel.
void ShowRidorakuPanel(TForm1* Form);
void ClearRyodorakuFrameTable();
void InitSymptomInfo();
void CollectSymptomStates();
void SaveSymptoms();
// Lays out the filter bar; on resize while the Ryodoraku panel is shown.
void LayoutRyodorakuFilters();
