#include "GraphicsUnit.h"

#include "GraphicPanel.h"
#include "MainUnit.h"

// The graphics panel is not built yet; until it is, there is nothing to draw on.
void DrawBarGraphBySide() {}
void DrawBarGraphPaired() {}
void DrawBarGraph3D() {}
void DrawCircleDiagram() {}

void ShowGraphicPanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->GraphicPanel);
    Form->PanelId = 3;
}

void PlaceSideLabels() {}
void LoadMeridianAbbreviations() {}
