// The countdown reminders window.
#pragma once

#include <QWidget>

class TReminderForm : public QWidget {
public:
    explicit TReminderForm(QWidget* parent = nullptr);
};

extern TReminderForm* ReminderForm;

// Writes the countdown reminders to Remember.INI; at close.
void SaveReminders(TReminderForm* Form);
