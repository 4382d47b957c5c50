// The planning panel's appointment editor: entering the panel, the client
// search, the reminder settings, adding, saving and loading appointments.
#pragma once

#include "DaySchedule.h"
#include "ReminderSlots.h"

#include <QDateTime>
#include <QString>

class TShell;
struct TAppointment;

// The reminder units of RememberTime, as REMEMBER_COUNT stores their index.
enum ReminderUnitIndex { UnitSeconds = 0, UnitMinutes = 1, UnitHours = 2, UnitDays = 3 };

// Enters the planning panel.
void ShowPlanPanel(TShell* Form);
void ResetAppointmentEditor(TShell* Form);
// REMEMBER_COUNT for a count and unit: two digits at least for seconds,
// minutes and hours, the count as it stands for days, then "&" and the unit.
QString RememberCountText(int count, int unit);
// The moment `count` units before `start`.
QDateTime ReminderMoment(const QDateTime& start, int count, int unit);
// The appointment the editor holds, for the current client.
TAppointment EditorAppointment(TShell* Form);
// The checks before an appointment is stored: begin not after end, no other
// appointment on the same day and begin (the edited one excepted, when
// `edited` is valid), a reminder with a sound or a note. Shows what fails.
bool ValidateAppointment(TShell* Form, const TAppointment& a, const QDateTime& edited);
void AddAppointment(TShell* Form);
void SaveAppointment(TShell* Form);
// Loads the client's appointment at `begin` on ScheduleDate's day into the editor.
void LoadAppointment(TShell* Form, const QString& code, const QTime& begin);
void ParseRememberCount(TShell* Form, const QString& text);
