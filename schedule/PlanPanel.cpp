#include "PlanPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

#include <QDateEdit>

TPlanPanel::TPlanPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PlanPanel"));
    SetControlClass(this, "TsPanel");
    ScheduleDate = MakeControl<QDateEdit>(this, "ScheduleDate", "TsDateEdit");
    ScheduleDate->hide();
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Schedule"));
}
