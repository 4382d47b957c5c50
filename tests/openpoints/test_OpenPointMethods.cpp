// The shipped tables against the classical methods, worked out by hand from
// the sexagenary cycle: 01.10.1949 was a jia-zi day, 23.03.2006 a xin-hai day.
#include "OpenPointTables.h"

#include <gtest/gtest.h>

namespace {

const QDate Reference(2006, 3, 23);

QString dataFile(const char* name) {
    return QStringLiteral(OPEN_POINT_DATA "/") + QLatin1String(name);
}

int referenceDay() {
    return ReadReferenceDayNumber(dataFile("LastDay.dat")).value_or(-1);
}

QString cell(const char* file, int rows, const QDate& date, int period) {
    const auto lines = ReadFixedWidthLines(dataFile(file), rows * 12, OpenPointCellWidth);
    if (!lines)
        return QStringLiteral("unreadable");
    const int row = OpenPointDayRow(date, Reference, referenceDay(), rows);
    return lines->at((row - 1) * 12 + OpenPointColumn(period) - 1);
}

QStringList openPoints(int method, const QDate& date, int period) {
    const OpenPointTableFile own = OpenPointFirstTables[method];
    std::array<QString, 4> cells{cell(own.name, own.rows, date, period)};
    if (method == MiddayMidnightMethod)
        for (int i = 0; i < 3; ++i)
            cells[i + 1] = cell(MiddayMidnightTables[i].name, 5, date, period);
    return OpenPointEntries(method, cells);
}

struct ClassicalCase {
    const char* name;
    QDate date;
    int period;
    QStringList soaring;
    QStringList tortoise;
    QStringList middayMidnight;
};

} // namespace

TEST(ClassicalMethods, TheReferenceDateIsXinHai) {
    EXPECT_EQ(referenceDay(), 48);
    // Counted back from the reference date, 01.10.1949 is day 1, jia-zi.
    EXPECT_EQ(OpenPointDayRow(QDate(1949, 10, 1), Reference, referenceDay(), 60), 1);
    EXPECT_EQ(OpenPointDayRow(QDate(1949, 10, 1), Reference, referenceDay(), 10), 1);
}

TEST(ClassicalMethods, KnownDaysAndHoursOpenTheirPoints) {
    const ClassicalCase cases[] = {
        // Jia-zi day, jia-zi hour: 10 + 7 + 9 + 9 = 35, 35 mod 9 = 8, Pc 6; the
        // stem jia opens Sp 4. Midday-midnight: the jia day has nothing at zi,
        // its paired ji day Gb 38 (the wu day's fourth point); the gall
        // bladder's hour sedates Gb 38 and tonifies the triple burner with Th 3.
        {"jia-zi day, zi hour",
         {1949, 10, 1},
         9,
         {"Pc 6  ", "Sp 4  "},
         {"Pc 6  ", "Sp 4  "},
         {"Gb 38  ", "Gb 38  ", "Th 3  "}},
        // Xin-hai day, wu-zi hour: 7 + 7 + 5 + 9 = 28, 28 mod 6 = 4, Gb 41; the
        // stem wu opens Gb 41. The xin day's zi hour holds St 36 of the geng
        // day's sequence.
        {"xin-hai day, zi hour",
         {2006, 3, 23},
         9,
         {"Gb 41  ", "Th 5  "},
         {"Gb 41  ", "Th 5  "},
         {"Gb 38  ", "Th 3  ", "St 36  "}},
        // Xin-hai day, jia-wu hour: 7 + 7 + 9 + 9 = 32, 32 mod 6 = 2, Ki 6; the
        // stem jia opens Sp 4. Neither the bing nor the xin day opens a point
        // at wu; the heart's hour sedates Ht 7 and tonifies the spleen with Sp 2.
        {"xin-hai day, wu hour",
         {2006, 3, 23},
         3,
         {"Pc 6  ", "Sp 4  "},
         {"Ki 6  ", "Lu 7  "},
         {"Sp 2  ", "Ht 7  "}},
        // Geng-xu day, jia-shen hour: 9 + 10 + 9 + 7 = 35, 35 mod 9 = 8, Pc 6.
        // The yi day's shen hour holds Th 2 (the jia day's return), the geng
        // day's Gb 41, its stream point, with which the geng day's own source
        // point Li 4 opens; the bladder's hour sedates Bl 65, Si 3 tonifies
        // the small intestine.
        {"geng-xu day, shen hour",
         {2006, 3, 22},
         5,
         {"Pc 6  ", "Sp 4  "},
         {"Pc 6  ", "Sp 4  "},
         {"Th 2  ", "Gb 41  ", "Li 4  ", "Si 3  ", "Bl 65  "}},
        // Ren-zi day, yi-si hour: 8 + 7 + 8 + 4 = 27, remainder 0 counts 9,
        // Lu 7; the stem yi opens Bl 62. Neither the ding nor the ren day opens
        // a point at si; the spleen's hour sedates Sp 5 and tonifies the
        // stomach with St 41.
        {"ren-zi day, si hour",
         {2006, 3, 24},
         2,
         {"Bl 62  ", "Si 3  "},
         {"Ki 6  ", "Lu 7  "},
         {"Sp 5  ", "St 41  "}},
        // Ren-zi day, bing-wu hour: 8 + 7 + 7 + 9 = 31, 31 mod 9 = 4, Gb 41; the
        // stem bing opens Pc 6. The ding day holds Th 3 (the bing day's
        // return), the ren day its stream point Si 3, and with it the source
        // points of the bladder, Bl 64, and of the triple heater, Th 4; Ht 7
        // and Sp 2 as on every wu hour.
        {"ren-zi day, wu hour",
         {2006, 3, 24},
         3,
         {"Pc 6  ", "Sp 4  "},
         {"Gb 41  ", "Th 5  "},
         {"Th 3  ", "Sp 2  ", "Ht 7  ", "Si 3  ", "Bl 64  ", "Th 4  "}},
        // Gui-chou day, bing-chen hour: 7 + 10 + 7 + 5 = 29, 29 mod 6 = 5, Ki 6;
        // the stem bing opens Pc 6. Neither the wu nor the gui day opens a
        // point at chen; the stomach's hour sedates St 45 and tonifies the large
        // intestine with Li 11.
        {"gui-chou day, chen hour",
         {2006, 3, 25},
         1,
         {"Pc 6  ", "Sp 4  "},
         {"Ki 6  ", "Lu 7  "},
         {"Li 11  ", "St 45  "}},
        // Ren-xu day (day 59), wu-shen hour: 8 + 10 + 5 + 7 = 30, 30 mod 9 = 3,
        // Th 5; the stem wu opens Gb 41. The ren day's own sequence opens St 41
        // at wu-shen, the ding day nothing; the bladder's hour sedates with
        // Bl 65, and Si 3 tonifies the small intestine.
        {"ren-xu day, shen hour",
         {2026, 12, 14},
         5,
         {"Gb 41  ", "Th 5  "},
         {"Gb 41  ", "Th 5  "},
         {"Si 3  ", "St 41  ", "Bl 65  "}},
        // Bing-yin day (day 3), long before the reference date, xin-mao hour:
        // 7 + 8 + 7 + 6 = 28, 28 mod 9 = 1, Bl 62; the stem xin opens Si 3. The
        // yi day's sequence reaches Lu 8 at xin-mao of the bing day, the xin
        // day opens its own Lu 11; the large intestine's hour sedates Li 2 and
        // tonifies the lung with Lu 9.
        {"bing-yin day, mao hour, 1990",
         {1990, 1, 1},
         0,
         {"Bl 62  ", "Si 3  "},
         {"Bl 62  ", "Si 3  "},
         {"Lu 9  ", "Lu 8  ", "Li 2  ", "Lu 11  "}},
        // Gui-hai day (day 60), jia-yin hour: 7 + 7 + 9 + 7 = 30, remainder 0
        // on a yin day counts 6, Sp 4; the stem jia opens Sp 4 as well. Neither
        // the wu nor the gui day opens a point at yin; the lung's hour sedates
        // Lu 5, and Lv 8 tonifies the liver.
        {"gui-hai day, yin hour",
         {2026, 12, 15},
         11,
         {"Pc 6  ", "Sp 4  "},
         {"Pc 6  ", "Sp 4  "},
         {"Lu 5  ", "Lv 8  "}},
        // Gui-hai day (day 60), ren-zi hour, the zi hour that begins at 23:00
        // on 14.12.2026: 7 + 7 + 6 + 9 = 29, 29 mod 6 = 5, Ki 6; the stem ren
        // opens Pc 6. The ren day's sequence ends on the gui day's zi hour in
        // the triple heater's well point Th 1; the gall bladder's hour sedates
        // Gb 38 and tonifies the triple heater with Th 3.
        {"gui-hai day, zi hour",
         {2026, 12, 15},
         9,
         {"Pc 6  ", "Sp 4  "},
         {"Ki 6  ", "Lu 7  "},
         {"Gb 38  ", "Th 3  ", "Th 1  "}},
    };
    for (const ClassicalCase& c : cases) {
        EXPECT_EQ(openPoints(SoaringMethod, c.date, c.period), c.soaring) << c.name;
        EXPECT_EQ(openPoints(TortoiseMethod, c.date, c.period), c.tortoise) << c.name;
        EXPECT_EQ(openPoints(MiddayMidnightMethod, c.date, c.period), c.middayMidnight) << c.name;
    }
}

namespace {

// A cell is "nonono" or a code the method lists; a cell that is neither (a
// misspelt or unknown code) would silently open nothing.
bool cellIsCodeOrNone(int method, const QString& cell) {
    return cell == QLatin1String("nonono") || !OpenPointEntries(method, {cell, {}, {}, {}}).isEmpty();
}

} // namespace

TEST(ClassicalMethods, EveryCellOfTheShippedFilesIsACodeOrNone) {
    const struct {
        const char* file;
        int rows;
        int method;
    } tables[] = {
        {"Table1.dat", 10, SoaringMethod},        {"Table2.dat", 60, TortoiseMethod},
        {"Table30.dat", 5, MiddayMidnightMethod}, {"Table31.dat", 5, MiddayMidnightMethod},
        {"Table32.dat", 5, MiddayMidnightMethod}, {"Table33.dat", 5, MiddayMidnightMethod},
    };
    for (const auto& table : tables) {
        const auto lines = ReadFixedWidthLines(dataFile(table.file), table.rows * 12, OpenPointCellWidth);
        ASSERT_TRUE(lines) << table.file;
        for (int i = 0; i < lines->size(); ++i)
            EXPECT_TRUE(cellIsCodeOrNone(table.method, lines->at(i)))
                << table.file << " line " << i + 1 << ": \"" << lines->at(i).toStdString() << "\"";
    }
    EXPECT_TRUE(ReadFixedWidthLines(dataFile("TimeInt.dat"), 12, PeriodCaptionWidth));
    // The check itself tells a code from what is not one.
    const struct {
        const char* cell;
        int method;
        bool accepted;
    } cells[] = {
        {"nonono", SoaringMethod, true},         {"Sp 4  ", SoaringMethod, true},
        {"Liv 2 ", SoaringMethod, false},        {"Bl 65 ", MiddayMidnightMethod, true},
        {"Sj 1  ", MiddayMidnightMethod, true},  {"Liv 9 ", MiddayMidnightMethod, false},
        {"none  ", MiddayMidnightMethod, false}, {"      ", MiddayMidnightMethod, false},
        {"bl 65 ", MiddayMidnightMethod, false},
    };
    for (const auto& c : cells)
        EXPECT_EQ(cellIsCodeOrNone(c.method, QLatin1String(c.cell)), c.accepted) << c.cell;
}
