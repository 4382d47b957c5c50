#include "DiagnosticUnit.h"

#include "DiagnosticPanel.h"
#include "MainUnit.h"

// The measurement is not built yet: the panel shows itself and its timers do nothing.
void ShowMeasurePanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->DiagnosticPanel);
    Form->PanelId = 2;
}

void InitMeasureGrid() {}
void RefreshPointGuide() {}
void ResetMeasureTrace(TForm1*) {}

void TForm1::TestTimerTimer(QObject*) {}
void TForm1::TimerAutoNextTimer(QObject*) {}
void TForm1::PointDiagnosticTimerTimer(QObject*) {}
