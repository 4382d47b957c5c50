// How a panel is framed in the window.
#pragma once

class QFrame;

// Draws `panel` as a white sheet with a quiet edge and rounded corners, set
// in from the panel host, its contents inside the edge.
void DrawAsSheet(QFrame* panel);
