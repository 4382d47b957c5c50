#include "GraphicsUnit.h"

// The graphics panel is not built yet; until it is, there is nothing to draw on.
void DrawBarGraphBySide() {}
void DrawBarGraphPaired() {}
void DrawBarGraph3D() {}
void DrawCircleDiagram() {}
