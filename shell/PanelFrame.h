// What a panel shows while its own controls are not built yet.
#pragma once

#include <QString>

class QFrame;

// A calm title in the middle of `panel` (object name "PanelPlaceholder").
void ShowPlaceholder(QFrame* panel, const QString& title);

// Draws `panel` as a white sheet with a quiet edge and rounded corners, set
// in from the panel host, its contents inside the edge.
void DrawAsSheet(QFrame* panel);
