// The graphs of a test on the graphics panel.
#pragma once

void DrawBarGraphBySide();
void DrawBarGraphPaired();
void DrawBarGraph3D();
void DrawCircleDiagram();
