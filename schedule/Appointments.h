// The rows of REMINDER, one per appointment, read and written through the
// data module's ReminderTable. The pair DAY and BEGIN_TIME is the row's key.
// Every value is bound as a parameter.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

struct TAppointment {
    QString id; // the client's CODE_CLIENT
    QDate day;
    QTime begin;
    QTime end;
    QDate rememberDay; // invalid: no reminder
    QTime rememberTime;
    QString rememberCount;
    int sound = 0;
    int message = 0;
    QString comment;
    int made = 0;
    QString text;
    QString melody;

    QDateTime Key() const { return QDateTime(day, begin); }
    bool HasReminder() const { return rememberDay.isValid() && rememberTime.isValid(); }
    QDateTime ReminderMoment() const { return QDateTime(rememberDay, rememberTime); }
};

// The appointments of a day, of a client (his code, letter case and trailing
// blanks ignored), or whose reminder falls on a day; each in table order.
QList<TAppointment> AppointmentsOfDay(const QDate& day);
QList<TAppointment> AppointmentsOfClient(const QString& code);
QList<TAppointment> RemindersOn(const QDate& day);

// Leaves ReminderTable on the appointment with this key; false when none is stored.
bool FocusAppointment(const QDateTime& key);
// The appointment of ReminderTable's current row.
TAppointment CurrentAppointment();
// Stores `a` as a new row (insert) or over the row FocusAppointment found;
// a refused row leaves the table as it was and the error goes to the caller.
void InsertAppointment(const TAppointment& a);
void UpdateFocusedAppointment(const TAppointment& a);
