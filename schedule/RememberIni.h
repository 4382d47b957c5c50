// Remember.INI in the per-user data folder: the fifteen countdown reminders,
// section "0" to "14" for rows 1 to 15.
//
// Date-times are written in ISO form (2026-03-01T10:30:00), so the file
// reads the same whatever the regional settings; the regional form of older
// files is read too. Texts keep their line breaks as "\n" (a backslash as
// "\\"), and are quoted when they begin or end with blanks. The file is
// replaced as a whole, never left half written.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

struct ReminderEntry {
    QString name;
    QDateTime begin; // only its time of day is shown
    QDateTime end;   // the moment the reminder is due
    QString hour;
    QString minute;
    bool active = false;
    QString message;
    QString sound;
    // The countdown ran out: the row is idle but keeps what it was started
    // with, also across a restart, to be started again.
    bool fired = false;
    // The stored section could not be read: it is written back as it stands
    // until the row is used again.
    bool unread = false;
};

// A row whose section could not be read: its number from 1 and the values found.
struct UnreadReminderRow {
    int row = 0;
    QString stored;
};

using ReminderEntries = std::array<ReminderEntry, 15>;

// Reads the file into `entries`; a missing file or key reads as empty and
// idle. A row whose times or state cannot be read stays empty and idle and
// is marked unread; what could not be read is returned, one item per row.
QList<UnreadReminderRow> ReadRememberIni(const QString& path, ReminderEntries& entries);
// Writes running and fired rows with all their fields and other idle rows
// empty, and leaves
// the section of an idle unread row as the file holds it; false when the
// file cannot be written, with the reason in `error` (when given).
bool WriteRememberIni(const QString& path, const ReminderEntries& entries, QString* error = nullptr);

QString EncodeIniText(const QString& text);
QString DecodeIniText(const QString& raw);
