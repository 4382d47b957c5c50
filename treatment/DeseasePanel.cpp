#include "DeseasePanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TDeseasePanel::TDeseasePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DeseasePanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Diseases"));
}
