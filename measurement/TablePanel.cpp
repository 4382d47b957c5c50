#include "TablePanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TTablePanel::TTablePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TablePanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Reference tables"));
}
