/*
 * Turns dates and times into text and back through two process-wide locales held in function-local
 * statics. The one set by SetLocale gives the order of a date's parts through DateFormat, and the
 * one set by SetNamesLocale gives the month and day names. Formatting and parsing both go through
 * DateFormat, so a date text parses back while both settings stay as they were when it was
 * written.
 */
#include "DateText.h"
#include "DateTextNames.h"

#include <QRegularExpression>

namespace {

QLocale& currentLocale() {
    // Read once at first use; SetLocale replaces it for every later format.
    static QLocale locale = QLocale::system();
    return locale;
}

QLocale& namesLocale() {
    // The C locale until SetNamesLocale replaces it; FormatDate and parseDate take their names
    // from it.
    static QLocale locale = QLocale::c();
    return locale;
}

// A date in the names of the language, or, for texts written before the
// language changed, in the C locale's.
QDate parseDate(const QString& text) {
    const QDate date = namesLocale().toDate(text, DateText::DateFormat());
    return date.isValid() ? date : QDate::fromString(text, DateText::DateFormat());
}

} // namespace

namespace DateText {

void SetNamesLocale(const QLocale& locale) {
    namesLocale() = locale;
}

QLocale NamesLocale() {
    return namesLocale();
}

void SetLocale(const QLocale& locale) {
    currentLocale() = locale;
}

QLocale Locale() {
    return currentLocale();
}

QString DateFormat() {
    QString format = currentLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression years(QStringLiteral("y+"));
    // Any run of y becomes four, so yy turns into yyyy.
    format.replace(years, QStringLiteral("yyyy"));
    // Day and month with two digits, so texts of one day always look alike.
    static const QRegularExpression days(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression months(QStringLiteral("(?<!M)M(?!M)"));
    // A lone d or M doubles, while dd, MMM or dddd stay as they are: d/M/yy comes out as
    // dd/MM/yyyy.
    format.replace(days, QStringLiteral("dd"));
    format.replace(months, QStringLiteral("MM"));
    return format;
}

QString TimeFormat() {
    return QStringLiteral("HH:mm:ss");
}

QString FormatDate(const QDate& date) {
    return namesLocale().toString(date, DateFormat());
}

QString FormatTime(const QTime& time) {
    return time.toString(TimeFormat());
}

QString FormatDateTime(const QDateTime& moment) {
    return FormatDate(moment.date()) + QLatin1Char(' ') + FormatTime(moment.time());
}

QVariant ShownValue(const QVariant& value) {
    switch (value.userType()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::QDateTime:
        return FormatDateTime(value.toDateTime());
    case QMetaType::QDate:
        return FormatDate(value.toDate());
    case QMetaType::QTime:
        return FormatTime(value.toTime());
    default:
        return value;
    }
}

QDate ParseDate(const QString& text) {
    return parseDate(text.trimmed());
}

QTime ParseTime(const QString& text) {
    const QString t = text.trimmed();
    // The full form first, then hours and minutes alone, which leave the seconds at zero.
    QTime time = QTime::fromString(t, TimeFormat());
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("H:mm"));
    return time;
}

QDateTime ParseDateTime(const QString& text) {
    const QString t = text.trimmed();
    // The split is at the last blank, so a date part that holds blanks keeps them; a text without
    // a blank is read as a date alone, at midnight.
    const int blank = t.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QDate date = ParseDate(t);
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    const QDate date = ParseDate(t.left(blank));
    const QTime time = ParseTime(t.mid(blank + 1));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace DateText
