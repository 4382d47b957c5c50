#include "InquirerPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TInquirerPanel::TInquirerPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("InquirerPanel"));
    SetControlClass(this, "TsPanel");
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Questionnaire"));
}
