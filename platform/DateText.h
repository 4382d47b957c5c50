// The one place where dates and times become text and text becomes dates.
// Every year has four digits, so a text sorts and compares without doubt.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace DateText {

// The locale whose short formats are used (the system's by default).
void SetLocale(const QLocale& locale);
QLocale Locale();

QString DateFormat(); // the locale's short date format, with a four-digit year
QString TimeFormat(); // hours, minutes and seconds, 24-hour clock

QString FormatDate(const QDate& date);
QString FormatTime(const QTime& time);
// Date, a blank, time: the text a date-time field shows.
QString FormatDateTime(const QDateTime& moment);
// A stored value as the program shows it: a date or time in the formats
// above, text the database hands over as bytes as UTF-8 text, anything else
// as it is.
QVariant ShownValue(const QVariant& value);

// Invalid results for texts that are not a date (or time) in these formats.
QDate ParseDate(const QString& text);
QTime ParseTime(const QString& text);
QDateTime ParseDateTime(const QString& text);

} // namespace DateText
