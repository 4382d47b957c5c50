#include "InternetPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TInternetPanel::TInternetPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("InternetPanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Internet"));
}
