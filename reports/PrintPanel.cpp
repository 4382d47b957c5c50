#include "PrintPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TPrintPanel::TPrintPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PrintPanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Print"));
}
