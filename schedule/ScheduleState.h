// What the appointment book is doing, shared by the plan panel, the
// appointment editor and the reminders.
#pragma once

#include <QString>

struct TScheduleState {
    // An appointment of the day's list is loaded in the editor.
    bool EditingAppointment = false;
    // The plan shows one client's appointments instead of the day's.
    bool ClientPlanShown = false;
    // False while the lists are rebuilt, so clicks on their rows wait.
    bool ScheduleReady = true;
    // The melody the editor gives a new reminder.
    QString ReminderSoundFile;
};

TScheduleState& ScheduleState();

// Nothing edited, the day's plan, no melody chosen: as a main window starts.
void ResetScheduleState();
