#include "DiagnosticPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TDiagnosticPanel::TDiagnosticPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DiagnosticPanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Measurement"));
}
