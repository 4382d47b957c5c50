// What a panel shows while its own controls are not built yet.
#pragma once

#include <QString>

class QFrame;

// A calm title in the middle of `panel` (object name "PanelPlaceholder").
void ShowPlaceholder(QFrame* panel, const QString& title);
