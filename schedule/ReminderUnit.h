// The appointment schedule and today's reminders.
#pragma once

class TForm1;

void ClearReminderSlots();
// Fills the reminder slots with today's reminders; once, after the database is open.
void LoadTodayReminders();
// Writes the done flags of today's reminders back to REMINDER; at close.
void StoreReminderFlags();
void ResetScheduleLists();
// Enters the planning panel.
void ShowPlanPanel(TForm1* Form);
