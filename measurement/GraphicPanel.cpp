#include "GraphicPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

#include <QListWidget>

TGraphicPanel::TGraphicPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("GraphicPanel"));
    SetControlClass(this, "TsPanel");
    DBGrid3 = MakeControl<TDBGrid>(this, "DBGrid3", "TDBGrid");
    DBGrid3->hide();
    // The date list stands where the graphs page puts it; the date marks are placed beside it.
    DateList = MakeControl<QListWidget>(this, "DateList", "TsListBox");
    DateList->setGeometry(8, 40, 150, 400);
    DateList->hide();
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Graphs"));
}
