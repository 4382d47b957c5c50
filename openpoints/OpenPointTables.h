// The open-point tables and the rules that read them: the table files, the
// day row of a date, the column of a double hour, the dial's sectors and the
// list entries a table cell gives. Nothing here touches a window.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

// The three methods in the order of the method group.
enum OpenPointMethod { SoaringMethod = 0, TortoiseMethod = 1, MiddayMidnightMethod = 2 };

// One table file of the store: its name in the per-user Data folder and its day rows.
struct OpenPointTableFile {
    const char* name;
    int rows;
};
inline constexpr OpenPointTableFile OpenPointFirstTables[] = {
    {"Table1.dat", 10}, {"Table2.dat", 60}, {"Table30.dat", 5}};
inline constexpr OpenPointTableFile MiddayMidnightTables[] = {
    {"Table31.dat", 5}, {"Table32.dat", 5}, {"Table33.dat", 5}};

inline constexpr int OpenPointCellWidth = 6;
inline constexpr int PeriodCaptionWidth = 11;

// Exactly `count` lines of exactly `width` characters (line ends CR LF or LF)
// from the start of the file; lines after them are not read. Nothing when
// the file is missing, shorter, or a line has another length.
std::optional<QStringList> ReadFixedWidthLines(const QString& path, int count, int width);

// The reference day number from the second line of LastDay.dat: its first two
// characters as decimal digits. Nothing when the file is missing or they are not.
std::optional<int> ReadReferenceDayNumber(const QString& path);

// The day row (1..rows) of `date`: the reference day number plus the signed
// days from the reference date, counted round the cycle of `rows` days.
int OpenPointDayRow(const QDate& date, const QDate& reference, int referenceDay, int rows);

// The table column (1..12) of a double hour 0..11; 0 for any other value.
int OpenPointColumn(int period);

// The double hour 0..11 of a time of day (01:00:00 still belongs to 23-01).
int DoubleHourOf(const QTime& time);

// The date whose day row holds the double hour of a moment. The zi double
// hour (23-01) opens a day: from 23:00:01 on, the moment belongs to the
// next date.
QDate OpenPointDayOf(const QDateTime& moment);

// The day number in the sexagenary cycle (1..60, 1 being jia-zi) of `date`.
int CycleDayNumber(const QDate& date, const QDate& reference, int referenceDay);

// Heavenly stem (0..9, jia first) and earthly branch (0..11, zi first) of
// a cycle day, and of a double hour 0..11 of that day.
struct StemBranch {
    int stem;
    int branch;
};
StemBranch DayStemBranch(int cycleDay);
StemBranch HourStemBranch(int cycleDay, int period);

// The dial sector under (x, y) for a dial centred at (cx, cy) with radius r:
// 0..11 clockwise from 3 o'clock, -1 for the centre, -2 beyond r + 10.
int DialSectorAt(int cx, int cy, int x, int y, int r);

// The name that follows every entry of a meridian prefix ("Bl " ...): empty in this program.
QString MeridianNameOf(const QString& prefix);

// The entries that the cells of one column give: cells[0] from the method's
// own table, cells[1..3] from the other midday-midnight tables (read only for
// that method). Eightfold pairs first, then the midday-midnight codes, each
// in the code table's order; a stream point of the two stem tables is
// followed by the source points that open with it.
QStringList OpenPointEntries(int method, const std::array<QString, 4>& cells);

// The codes of the source points that open with a stream point of the stem
// method ("St 43 " gives "Gb 40 "); none for any other code.
QStringList SourcePointsOpenedWith(const QString& code);

// The list entry of a midday-midnight code ("Liv 2 " gives "Lv 2  ", "Sj 1  "
// gives "Si 1  ") found in the first two tables, or in the last two; empty for
// a code that is not one.
QString MiddayMidnightEntry(const QString& code, bool fromLastTables);

// The midday-midnight codes in table order: every transport point of the
// twelve meridians that the tables name, then the source points that only
// open with a stream point.
const QStringList& MiddayMidnightCodes();
