#include "OpenPointPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

TOpenPointPanel::TOpenPointPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("OpenPointPanel"));
    SetControlClass(this, "TsPanel");
    MethodGroup = MakeControl<TRadioGroup>(this, "MethodGroup", "TsRadioGroup");
    PointGroup = MakeControl<TRadioGroup>(this, "PointGroup", "TsRadioGroup");
    MethodGroup->hide();
    PointGroup->hide();
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Open points"));
}
