// The graphs of a test on the graphics panel.
#pragma once

void DrawBarGraphBySide();
void DrawBarGraphPaired();
void DrawBarGraph3D();
void DrawCircleDiagram();

class TForm1;

// Enters the graphics panel.
void ShowGraphicPanel(TForm1* Form);
// Places the side labels of the graphs; on resize while the graphics panel is shown.
void PlaceSideLabels();
// Takes the meridian abbreviations from the settings page.
void LoadMeridianAbbreviations();
