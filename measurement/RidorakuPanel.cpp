#include "RidorakuPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

#include <QLabel>

TRidorakuPanel::TRidorakuPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RidorakuPanel"));
    SetControlClass(this, "TsPanel");
    ShowSymptoms = MakeControl<QLabel>(this, "ShowSymptoms", "TsLabel");
    ShowSymptoms->hide();
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Ryodoraku"));
}
