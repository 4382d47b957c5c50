#include "ReminderList.h"

TReminderForm* ReminderForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TReminderForm::TReminderForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReminderForm"));
}

void SaveReminders(TReminderForm*) {}
