// The clock of the schedule: reminders are due by it. Tests set a clock of
// their own, so a reminder's moment can be reached without waiting.
#pragma once

#include <QDateTime>
#include <functional>

QDateTime ScheduleNow();
// An empty function restores the system clock.
void SetScheduleClock(std::function<QDateTime()> clock);
