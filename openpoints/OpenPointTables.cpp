#include "OpenPointTables.h"

#include <QFile>
#include <cmath>
#include <numbers>

namespace {

// A line longer than this is malformed whatever the width asked for, so a
// garbled file is never read into memory whole.
constexpr qint64 LongestLine = 64;

struct EightfoldPair {
    const char* codeA;
    const char* codeB;
    const char* text1;
    const char* prefix1;
    const char* text2;
    const char* prefix2;
};

const EightfoldPair EightfoldPairs[] = {
    {"Bl 62 ", "Sl 3  ", "Bl 62  ", "Bl ", "Si 3  ", "Si "},
    {"Gb 41 ", "Tb 5  ", "Gb 41  ", "Gb ", "Th 5  ", "Th "},
    {"Per 6 ", "Sp 4  ", "Pc 6  ", "Pc ", "Sp 4  ", "Sp "},
    {"Ki 6  ", "Lu 7  ", "Ki 6  ", "Ki ", "Lu 7  ", "Lu "},
};

// The marks written between the parentheses of a midday-midnight entry: from
// the first two tables, from the last two. Empty in this program.
const QString MarkTextA;
const QString MarkTextB;

// The label letters and the meridian prefix of a code's meridian part. The
// tables spell some meridians in more than one way ("Sl 3", "Sj 1" for the
// small intestine); the label always shows the common code.
struct MeridianPart {
    const char* code;
    const char* label;
};
const MeridianPart MeridianParts[] = {
    {"Liv", "Lv"}, {"Per", "Pc"}, {"Ll", "Li"}, {"Tb", "Th"}, {"Sl", "Si"}, {"Sj", "Si"}, {"Lj", "Li"},
    {"Gb", "Gb"},  {"Lu", "Lu"},  {"Bl", "Bl"}, {"Ki", "Ki"}, {"Ht", "Ht"}, {"St", "St"}, {"Sp", "Sp"},
};

// The source points that open together with a stream point of the stem
// method: the source point of the day's own meridian (on yin meridians the
// stream point is the source point), and with it on ren days the triple
// heater's and on gui days the pericardium's source point. The stem tables
// hold each stream point only in the double hour where it returns to the source.
struct ReturnToSource {
    const char* stream;
    const char* sources[2];
};
const ReturnToSource ReturnsToSource[] = {
    {"St 43 ", {"Gb 40 ", nullptr}},  {"Sp 3  ", {"Liv 3 ", nullptr}}, {"Lj 3  ", {"Sl 4  ", nullptr}},
    {"Lu 9  ", {"Ht 7  ", nullptr}},  {"Bl 65 ", {"St 42 ", nullptr}}, {"Ki 3  ", {"Sp 3  ", nullptr}},
    {"Gb 41 ", {"Ll 4  ", nullptr}},  {"Liv 3 ", {"Lu 9  ", nullptr}}, {"Sl 3  ", {"Bl 64 ", "Tb 4  "}},
    {"Ht 7  ", {"Ki 3  ", "Per 7 "}},
};

const char* const MeridianPrefixes[] = {"Pc", "Gb", "Bl", "Th", "Sp", "Ki",
                                        "Lu", "Si", "Lv", "Li", "Ht", "St"};
// One name per prefix above, all empty in this program.
const std::array<QString, 12> MeridianNames{};

// The label ("Lv 2") of a midday-midnight code; its meridian prefix is the
// label's letters and a blank.
std::optional<QString> labelOf(const QString& code) {
    const QString trimmed = code.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QString part = trimmed.left(blank);
    for (const MeridianPart& m : MeridianParts)
        if (part == QLatin1String(m.code))
            return QLatin1String(m.label) + trimmed.mid(blank);
    return std::nullopt;
}

// The label, the mark in parentheses when there is one, two blanks and the
// meridian's name: an entry reads like the eightfold entry of the same point.
QString middayMidnightEntry(const QString& code, const QString& mark) {
    const auto label = labelOf(code);
    if (!label)
        return QString();
    const QString marked = mark.isEmpty() ? *label : *label + QLatin1Char('(') + mark + QLatin1Char(')');
    return marked + QStringLiteral("  ") +
           MeridianNameOf(label->section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
}

} // namespace

const QStringList& MiddayMidnightCodes() {
    static const QStringList codes = {
        "Liv 2 ", "Per 7 ", "Sp 5  ", "Ll 5  ", "Gb 40 ", "Lu 9  ", "Bl 40 ", "Liv 3 ", "Lu 8  ", "Sj 1  ",
        "Ki 10 ", "Gb 38 ", "Lj 3  ", "Bl 60 ", "Gb 34 ", "Tb 3  ", "Lu 5  ", "Per 9 ", "Gb 44 ", "Ki 3  ",
        "Tb 2  ", "Liv 1 ", "Ht 8  ", "Per 8 ", "St 1  ", "St 44 ", "Ht 9  ", "Sp 2  ", "Ht 7  ", "Ll 2  ",
        "St 42 ", "St 43 ", "Sp 3  ", "Sl 8  ", "Tb 6  ", "Sp 1  ", "Ht 3  ", "Per 3 ", "Lj 1  ", "Bl 66 ",
        "St 36 ", "Tb 10 ", "Lu 11 ", "Ki 2  ", "Gb 41 ", "Bl 67 ", "Gb 43 ", "Sl 3  ", "Lu 10 ", "Liv 4 ",
        "Ki 7  ", "Ll 4  ", "Sl 5  ", "Ht 4  ", "Sp 9  ", "St 41 ", "Ll 11 ", "Ki 1  ", "St 45 ", "Bl 65 ",
        "Liv 8 ", "Per 5 ", "Sl 2  ", "Tb 1  ", "Sl 4  ", "Bl 64 ", "Tb 4  ",
    };
    return codes;
}

std::optional<QStringList> ReadFixedWidthLines(const QString& path, int count, int width) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    while (lines.size() < count) {
        QByteArray line = file.readLine(LongestLine);
        if (line.isEmpty() || !line.endsWith('\n'))
            return std::nullopt;
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() != width)
            return std::nullopt;
        lines << QString::fromLatin1(line);
    }
    return lines;
}

std::optional<int> ReadReferenceDayNumber(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.readLine(LongestLine * 1024);
    const QByteArray line = file.readLine(3);
    if (line.size() < 2 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])))
        return std::nullopt;
    return (line[0] - '0') * 10 + (line[1] - '0');
}

int OpenPointDayRow(const QDate& date, const QDate& reference, int referenceDay, int rows) {
    const qint64 n = reference.daysTo(date) + referenceDay;
    const qint64 rest = ((n % rows) + rows) % rows;
    return rest == 0 ? rows : static_cast<int>(rest);
}

int OpenPointColumn(int period) {
    if (period >= 0 && period <= 8)
        return period + 4;
    if (period >= 9 && period <= 11)
        return period - 8;
    return 0;
}

int DoubleHourOf(const QTime& time) {
    // A double hour ends on its last whole hour: 01:00:00 is still 23-01.
    const int s = time.msecsSinceStartOfDay() / 1000;
    if (s > 23 * 3600 || s <= 3600)
        return 9;
    if (s <= 3 * 3600)
        return 10;
    if (s <= 5 * 3600)
        return 11;
    if (s > 21 * 3600)
        return 8;
    return (s - 5 * 3600 - 1) / 7200;
}

QDate OpenPointDayOf(const QDateTime& moment) {
    const QDate date = moment.date();
    return moment.time() > QTime(23, 0) ? date.addDays(1) : date;
}

int CycleDayNumber(const QDate& date, const QDate& reference, int referenceDay) {
    return OpenPointDayRow(date, reference, referenceDay, 60);
}

StemBranch DayStemBranch(int cycleDay) {
    return {(cycleDay - 1) % 10, (cycleDay - 1) % 12};
}

StemBranch HourStemBranch(int cycleDay, int period) {
    // The branches run from zi, the double hour 9 of the dial.
    const int branch = (period + 3) % 12;
    // Jia and ji days begin with a jia hour, yi and geng days with a bing hour, and so on.
    const int stem = (2 * (DayStemBranch(cycleDay).stem % 5) + branch) % 10;
    return {stem, branch};
}

int DialSectorAt(int cx, int cy, int x, int y, int r) {
    const int dx = x - cx;
    const int dy = y - cy;
    const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (dist > r + 10)
        return -2;
    if (dx == 0 && dy == 0)
        return -1;
    if (dx == 0)
        return dy > 0 ? 3 : 9;
    if (dy == 0)
        return dx > 0 ? 0 : 6;
    // In single precision a point on a diagonal falls just below sin 45
    // degrees, into the sector nearer the horizontal.
    const double s = std::fabs(static_cast<float>(-dy / dist));
    const double degree = std::numbers::pi / 180;
    const int band = s < std::sin(15 * degree)   ? 0
                     : s < std::sin(45 * degree) ? 1
                     : s < std::sin(75 * degree) ? 2
                                                 : 3;
    if (dx > 0 && dy < 0)
        return (12 - band) % 12;
    if (dx < 0 && dy < 0)
        return 6 + band;
    if (dx > 0)
        return band;
    return 6 - band;
}

QString MeridianNameOf(const QString& prefix) {
    const QString head = prefix.section(QLatin1Char(' '), 0, 0);
    for (std::size_t i = 0; i < std::size(MeridianPrefixes); ++i)
        if (head == QLatin1String(MeridianPrefixes[i]))
            return MeridianNames[i];
    return QString();
}

QString MiddayMidnightEntry(const QString& code, bool fromLastTables) {
    return MiddayMidnightCodes().contains(code)
               ? middayMidnightEntry(code, fromLastTables ? MarkTextB : MarkTextA)
               : QString();
}

QStringList SourcePointsOpenedWith(const QString& code) {
    QStringList sources;
    for (const ReturnToSource& r : ReturnsToSource)
        if (code == QLatin1String(r.stream))
            for (const char* source : r.sources)
                if (source)
                    sources << QLatin1String(source);
    return sources;
}

QStringList OpenPointEntries(int method, const std::array<QString, 4>& cells) {
    QStringList entries;
    for (const EightfoldPair& pair : EightfoldPairs)
        if (cells[0] == QLatin1String(pair.codeA) || cells[0] == QLatin1String(pair.codeB))
            entries << QLatin1String(pair.text1) + MeridianNameOf(QLatin1String(pair.prefix1))
                    << QLatin1String(pair.text2) + MeridianNameOf(QLatin1String(pair.prefix2));
    if (method != MiddayMidnightMethod)
        return entries;
    for (const QString& code : MiddayMidnightCodes()) {
        if (cells[0] == code || cells[1] == code) {
            entries << middayMidnightEntry(code, MarkTextA);
            for (const QString& source : SourcePointsOpenedWith(code))
                entries << middayMidnightEntry(source, MarkTextA);
        }
        if (cells[2] == code || cells[3] == code)
            entries << middayMidnightEntry(code, MarkTextB);
    }
    return entries;
}
