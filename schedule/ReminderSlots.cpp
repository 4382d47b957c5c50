/*
 * Keeps today's appointment reminders in a fixed table of 100 slots: the first slotCount are
 * armed, and all belong to slotsDay. LoadTodayReminders fills the table, and AddReminderSlot and
 * RemoveReminderSlot follow adds, edits and deletions. Each PlanTimer tick runs FireDueReminders,
 * which marks due slots done and fires them. The done flags stay in the slots until
 * StoreReminderFlags writes them back.
 */
#include "ReminderSlots.h"

#include "Appointments.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "DateText.h"
#include "DaySchedule.h"
#include "Dialogs.h"
#include "FeatureHooks.h"
#include "MessageTexts.h"
#include "Player.h"
#include "ReminderList.h"
#include "ScheduleClock.h"
#include "Shell.h"
#include "SoundOutput.h"
#include "TrimRight.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

std::array<TTimerVector, 100> slots;
int slotCount = 0;
QDate slotsDay;

TTimerVector slotOf(const TAppointment& a) {
    TTimerVector slot;
    slot.moment = a.ReminderMoment();
    slot.text = a.text;
    slot.sound = TrimRight(a.melody);
    slot.clientId = a.id;
    slot.done = a.made;
    slot.appointment = a.Key();
    return slot;
}

void fire(const TTimerVector& slot) {
    // A sound plays only when its path names an existing file. Without one the message box is
    // shown, and a slot with neither a file nor text shows nothing, though it is still marked
    // done.
    const bool playable = !slot.sound.isEmpty() && QFileInfo(slot.sound).isFile();
    if (playable) {
        ReminderForm->MediaPlayer1->Play(slot.sound);
        Player->ShowAlarm(TrimRight(slot.text));
    } else if (!slot.text.isEmpty()) {
        Dialogs::MessageBox(ReminderBoxText(slot), MessageTexts().TextTimeOut, QMessageBox::Ok);
    }
}

} // namespace

std::array<TTimerVector, 100>& ReminderSlots() {
    return slots;
}

QString ReminderBoxText(const TTimerVector& slot) {
    QStringList heading;
    // E.g. client Smith, key at 14:30 and note "Call" give "Smith, <date> 14:30", a line break,
    // then "Call". With no heading only the note is returned.
    if (DataModule2 && !slot.clientId.trimmed().isEmpty())
        if (const QString name = TrimRight(ClientNameByCode(slot.clientId)); !name.isEmpty())
            heading << name;
    if (slot.appointment.isValid())
        heading << DateText::FormatDate(slot.appointment.date()) + QLatin1Char(' ') +
                       slot.appointment.time().toString(QStringLiteral("HH:mm"));
    const QString note = TrimRight(slot.text);
    return heading.isEmpty() ? note : heading.join(QStringLiteral(", ")) + QLatin1Char('\n') + note;
}

void ClearReminderSlots() {
    for (auto& slot : slots)
        slot = TTimerVector();
    slotCount = 0;
}

// Appends after the slots already armed and stops silently at 100; the day change clears the table
// before calling it.
void LoadTodayReminders() {
    const QDate today = ScheduleNow().date();
    slotsDay = today;
    for (const TAppointment& a : RemindersOn(today)) {
        if (slotCount >= static_cast<int>(slots.size()))
            break;
        if (a.HasReminder())
            slots[slotCount++] = slotOf(a);
    }
}

bool AddReminderSlot(const TAppointment& appointment) {
    if (!appointment.HasReminder() || appointment.rememberDay != slotsDay ||
        slotCount >= static_cast<int>(slots.size()))
        return false;
    slots[slotCount++] = slotOf(appointment);
    return true;
}

void RemoveReminderSlot(const QDateTime& key) {
    for (int i = 0; i < slotCount; ++i) {
        if (slots[i].appointment != key)
            continue;
        // Later slots shift down one place and the freed last slot is cleared, so the armed slots
        // stay contiguous.
        for (int j = i; j + 1 < slotCount; ++j)
            slots[j] = slots[j + 1];
        slots[--slotCount] = TTimerVector();
        return;
    }
}

int ReminderSlotDone(const QDateTime& key) {
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].appointment == key)
            return slots[i].done;
    return 0;
}

void StoreReminderFlags() {
    for (int i = 0; i < slotCount; ++i) {
        const TTimerVector slot = slots[i];
        if (!FocusAppointment(slot.appointment))
            continue;
        TAppointment a = CurrentAppointment();
        // The row may have been changed meanwhile by another copy of the program.
        if (a.id.trimmed().compare(slot.clientId.trimmed(), Qt::CaseInsensitive) != 0 ||
            a.ReminderMoment() != slot.moment || a.made == slot.done)
            continue;
        a.made = slot.done;
        UpdateFocusedAppointment(a);
    }
}

int ReminderSlotCount() {
    return slotCount;
}

QDate ReminderSlotsDay() {
    return slotsDay;
}

void FireDueReminders() {
    const QDateTime now = ScheduleNow();
    if (slotsDay.isValid() && now.date() != slotsDay) {
        // A new day: the flags of the old one are kept, the new day's reminders
        // armed, and the fields that showed the old day show the new one.
        const QDate previous = slotsDay;
        slotsDay = now.date();
        QString failure;
        // A failed write is held back and shown only after the new day is armed, so it cannot stop
        // today's reminders from loading.
        try {
            StoreReminderFlags();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        ClearReminderSlots();
        LoadTodayReminders();
        Features().newDay(previous, slotsDay);
        if (!failure.isEmpty())
            Dialogs::ShowError(failure);
    }
    // The count is read anew: a box below may run timers and edits that change the slots.
    for (int i = 0; i < slotCount; ++i) {
        TTimerVector& slot = slots[i];
        // Due once the moment lies strictly before the clock: a 09:45:00 reminder fires on the
        // first tick after 09:45:00.
        if (slot.done != 0 || !slot.moment.isValid() || !(slot.moment < now))
            continue;
        // Marked before any box opens, so a tick from within the box cannot fire it again.
        slot.done = 1;
        // Fired from a copy, because the box may shift or clear the slots while it is open.
        fire(TTimerVector(slot));
    }
}

namespace {

QPointer<QTimer> planTimer;

} // namespace

void StartReminderClock(QObject* owner) {
    planTimer = MakeTimer(owner, "PlanTimer", 1000, true, [] { Ttt(planTimer); });
}

QTimer* PlanTimer() {
    return planTimer;
}

void Ttt(QObject*) {
    FireDueReminders();
}
