/*
 * Checks the reminder file format end to end: the text encoding for one-line values, writing and
 * reading rows across regional settings, idle rows, the regional date form of older files, rows
 * that cannot be read, and missing or unwritable files. Files live in a temporary home. Rows are
 * built with running(), written with WriteRememberIni and read back with ReadRememberIni, whose
 * returned list holds the rows it could not read. TMemIniFile reads the raw keys to check what was
 * actually stored.
 */
#include "DateText.h"
#include "IniFile.h"
#include "RememberIni.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// Builds an active row whose end is its begin plus the minutes, with hour stored as "0" and the
// minute count as text. For example, 45 minutes from 23:30:05 ends at 00:15:05 on the next day.
ReminderEntry running(const QString& name, const QDateTime& begin, int minutes) {
    ReminderEntry e;
    e.name = name;
    e.begin = begin;
    e.end = begin.addSecs(60 * minutes);
    e.hour = QStringLiteral("0");
    e.minute = QString::number(minutes);
    e.active = true;
    return e;
}

// Sets the date-time locale for its scope and restores the previous one when destroyed. old_ is
// captured before the change, so nested guards restore in turn.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : old_(DateText::Locale()) { DateText::SetLocale(locale); }
    ~LocaleGuard() { DateText::SetLocale(old_); }

private:
    QLocale old_;
};

} // namespace

TEST(RememberIni, TextsSurviveEncoding) {
    // Covers line breaks, a blank value and a padded one, quotes, backslashes that look like
    // escapes, separators that look like ini syntax, and the empty string.
    const QStringList texts{QStringLiteral("plain"),      QStringLiteral("two\nlines\r\nand more"),
                            QStringLiteral("   "),        QStringLiteral(" padded "),
                            QStringLiteral("\"quoted\""), QStringLiteral("back\\slash \\n not a break"),
                            QStringLiteral("a=b; c"),     QString()};
    for (const QString& text : texts) {
        const QString encoded = EncodeIniText(text);
        // The encoded value must fit on one ini line.
        EXPECT_FALSE(encoded.contains(QLatin1Char('\n'))) << text.toStdString();
        // Decoded after trimming, so leading and trailing spaces must be kept in a form that
        // trimming does not remove.
        EXPECT_EQ(DecodeIniText(encoded.trimmed()), text) << encoded.toStdString();
    }
}

// Fifteen running rows come back as they were, the file read under other
// regional settings than it was written with.
TEST(RememberIni, RunningRowsRoundTripAcrossLocales) {
    TempHome home;
    const QString path = home.File(QStringLiteral("Remember.INI"));
    ReminderEntries written;
    const QDateTime start(QDate(2026, 3, 14), QTime(23, 30, 5));
    for (int i = 0; i < 15; ++i) {
        // Begins are one second apart and durations run from 45 to 59 minutes. Odd rows carry a
        // two-line message ending in spaces and no sound; even rows carry a sound path containing
        // a space and no message.
        written[i] = running(QStringLiteral("Row %1").arg(i + 1), start.addSecs(i), 45 + i);
        written[i].message = i % 2 ? QStringLiteral("Take the pills\nwith water  ") : QString();
        written[i].sound = i % 2 ? QString() : QStringLiteral("/home/u/Music/bell %1.mp3").arg(i);
    }
    {
        // Written in its own scope, so the US guard restores the locale before the German one
        // takes over for reading.
        const LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(WriteRememberIni(path, written));
    }
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    ReminderEntries read;
    // An empty problem list means every row was read.
    EXPECT_TRUE(ReadRememberIni(path, read).isEmpty());
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].begin, written[i].begin);
        EXPECT_EQ(read[i].end, written[i].end);
        EXPECT_EQ(read[i].hour, written[i].hour);
        EXPECT_EQ(read[i].minute, written[i].minute);
        EXPECT_TRUE(read[i].active);
        EXPECT_EQ(read[i].message, written[i].message);
        EXPECT_EQ(read[i].sound, written[i].sound);
    }
    // Row 0 ends after midnight, and its end is stored in ISO form rather than the writer's
    // regional form.
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("0"), QStringLiteral("Etime"), QString()),
              QStringLiteral("2026-03-15T00:15:05"));
}

TEST(RememberIni, IdleRowsAreWrittenEmpty) {
    TempHome home;
    const QString path = home.File(QStringLiteral("Remember.INI"));
    ReminderEntries written;
    written[3] = running(QStringLiteral("Tea"), QDateTime(QDate(2026, 1, 2), QTime(10, 0)), 5);
    // The row is inactive but has a name and a message, to check that neither comes back on
    // reading.
    written[3].active = false;
    written[3].message = QStringLiteral("kept only while running");
    ASSERT_TRUE(WriteRememberIni(path, written));
    const TMemIniFile ini(path);
    // Every key is still written, in this order, and Var holds 0 for the idle row.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("3")),
              QStringList({QStringLiteral("Variant"), QStringLiteral("Btime"), QStringLiteral("Etime"),
                           QStringLiteral("Var"), QStringLiteral("Message"), QStringLiteral("Sound"),
                           QStringLiteral("Hour"), QStringLiteral("Minute")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("3"), QStringLiteral("Var"), QString()), QStringLiteral("0"));
    ReminderEntries read;
    ReadRememberIni(path, read);
    EXPECT_FALSE(read[3].active);
    EXPECT_TRUE(read[3].name.isEmpty());
    EXPECT_TRUE(read[3].message.isEmpty());
}

// Files of older versions hold the regional form of the date-times.
TEST(RememberIni, ReadsTheRegionalForm) {
    TempHome home;
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime end(QDate(2026, 5, 6), QTime(7, 8, 9));
    // The times are written in the regional form under the German locale. Only Minute gives the
    // duration; there is no Hour key.
    const QString path =
        WriteFile(home.File(QStringLiteral("Remember.INI")),
                  QStringLiteral("[2]\nVariant=Call back\nBtime=%1\nEtime=%2\nVar=1\nMinute=30\n")
                      .arg(DateText::FormatDateTime(end.addSecs(-1800)), DateText::FormatDateTime(end))
                      .toUtf8());
    ReminderEntries read;
    EXPECT_TRUE(ReadRememberIni(path, read).isEmpty());
    EXPECT_TRUE(read[2].active);
    EXPECT_EQ(read[2].end, end);
    EXPECT_EQ(read[2].minute, QStringLiteral("30"));
}

// A row that cannot be read stays idle and is reported; the other rows still load.
TEST(RememberIni, UnreadableRowsStayIdle) {
    TempHome home;
    // Row 0 has a begin that cannot be parsed, row 1 has no times, and row 2 has a state that is
    // not a number. Only row 3 is complete.
    const QString path =
        WriteFile(home.File(QStringLiteral("Remember.INI")),
                  "[0]\nVariant=Broken\nBtime=yesterday\nEtime=2026-01-01T10:00:00\nVar=1\n"
                  "[1]\nVariant=No end\nVar=1\n"
                  "[2]\nVariant=Bad state\nVar=x\n"
                  "[3]\nVariant=Fine\nBtime=2026-01-01T09:00:00\nEtime=2026-01-01T10:00:00\nVar=1\n");
    ReminderEntries read;
    const QList<UnreadReminderRow> problems = ReadRememberIni(path, read);
    // There is one problem per bad row, and the good row after them still loads.
    EXPECT_EQ(problems.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(read[i].active) << i;
        EXPECT_TRUE(read[i].name.isEmpty()) << i;
    }
    EXPECT_TRUE(read[3].active);
    EXPECT_EQ(read[3].name, QStringLiteral("Fine"));
}

TEST(RememberIni, MissingFileReadsIdle) {
    TempHome home;
    ReminderEntries read;
    // Set active beforehand, so the read must reset rows even when there is no file.
    read[0].active = true;
    EXPECT_TRUE(ReadRememberIni(home.File(QStringLiteral("none.INI")), read).isEmpty());
    for (const ReminderEntry& e : read)
        EXPECT_FALSE(e.active);
}

TEST(RememberIni, UnwritableFileIsReported) {
    TempHome home;
    ReminderEntries entries;
    // The folder in the path is never created, so writing fails and returns false.
    EXPECT_FALSE(WriteRememberIni(home.File(QStringLiteral("no folder/Remember.INI")), entries));
}
