// Today's appointment reminders: the slots filled from REMINDER, fired by
// PlanTimer and written back as REMINDER.MADE.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

class QObject;
class QTimer;
struct TAppointment;

// One of today's reminders.
struct TTimerVector {
    QDateTime moment;
    QString text;
    QString sound;
    QString clientId;
    QString unused1;
    QString unused2;
    int done = 0;
    // The appointment's key, DAY and BEGIN_TIME, so edits and deletions find their reminder.
    QDateTime appointment;
};

// The slots; the first ReminderSlotCount() are armed.
std::array<TTimerVector, 100>& ReminderSlots();

void ClearReminderSlots();
// Fills the slots with the reminders of the clock's day; once at start-up
// and again when the day changes.
void LoadTodayReminders();
// Arms a stored appointment's reminder when it falls on the slots' day;
// false when it does not or when all 100 slots are filled.
bool AddReminderSlot(const TAppointment& appointment);
// Disarms the reminder of the appointment with this key (DAY and BEGIN_TIME).
void RemoveReminderSlot(const QDateTime& key);
// The done flag of the slot armed for the appointment with this key; 0 when none is.
int ReminderSlotDone(const QDateTime& key);
// Writes every slot's done flag to MADE of its own row; at close and at midnight.
void StoreReminderFlags();
int ReminderSlotCount();
// The day the slots belong to; invalid before they are loaded.
QDate ReminderSlotsDay();
// One tick of PlanTimer: fires every slot that is due by the clock.
void FireDueReminders();
// Starts PlanTimer, owned by `owner`: the reminders run from the start-up on,
// whichever panel is shown. PlanTimer is null before and after.
void StartReminderClock(QObject* owner);
QTimer* PlanTimer();
void Ttt(QObject* Sender = nullptr);
// What the reminder box says: the client's name and the appointment's day and
// time, then the note.
QString ReminderBoxText(const TTimerVector& slot);
