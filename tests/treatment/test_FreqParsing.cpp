// The texts of the frequency features read from outside: the lines of an
// imported file of disease lists, the frequency-range table of Options.INI,
// and the decimal text of a frequency edit.
#include "DecimalSpinEdit.h"
#include "FreqImport.h"
#include "FreqRangeTable.h"
#include "IniFile.h"
#include "TempHome.h"

#include <gtest/gtest.h>

// Each case pairs a line with the separator chosen for it: leading digits and spaces go from the
// name ("99 Flu without list" gives "Flu without list"), inner spaces stay ("Sore  throat"), units
// and letters go from the numbers ("12Hz, 4 Hz" gives 12&4&), empty items vanish, and a line
// without '#' gets the list "#" alone.
TEST(FreqImport, LinesGiveANameAndAList) {
    struct Case {
        const char* line;
        char separator;
        const char* name;
        const char* freq;
    } const cases[] = {
        {"12Influenza#7.83,10, 20", ',', "Influenza", "7.83&10&20&#"},
        {"12Influenza#7.83'10'20", '\'', "Influenza", "7.83&10&20&#"},
        // With the comma chosen, an apostrophe-separated line is one number of all its digits and points.
        {"Influenza#7.83'10'20", ',', "Influenza", "7.831020&#"},
        {"Flu#", ',', "Flu", "&#"},
        {"99 Flu without list", ',', "Flu without list", "#"},
        {"", ',', "", "#"},
        {"Cold#1,.5", ',', "Cold", "1&5&#"},
        {"Cold#12Hz, 4 Hz", ',', "Cold", "12&4&#"},
        {"  Sore  throat  #3", ',', "Sore  throat", "3&#"},
        {"Cold#1,,2", ',', "Cold", "1&2&#"},
        {"Cold#a,b", ',', "Cold", "&#"},
        {"Two#1#2", ',', "Two", "12&#"},
    };
    for (const Case& c : cases) {
        // The separator is passed with each call, so the same text splits differently:
        // "7.83'10'20" gives three numbers with the apostrophe and the single 7.831020 with the
        // comma.
        const FreqImportEntry e = ParseFreqImportLine(QString::fromUtf8(c.line), QLatin1Char(c.separator));
        EXPECT_EQ(e.name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(e.freq, QString::fromUtf8(c.freq)) << c.line;
    }
}

TEST(FreqImport, AFileIsReadAsLinesInItsEncoding) {
    TempHome home;
    const QString path = home.File(QStringLiteral("lists.txt"));
    // windows-1251 "Грипп" (influenza), Windows line ends, no final line break needed.
    WriteFile(path, QByteArray("1\xc3\xf0\xe8\xef\xef#7.83\r\nCold#1\r\n"));
    bool ok = false;
    const QStringList lines = ReadFreqImportFile(path, &ok);
    ASSERT_TRUE(ok);
    // Two CRLF pairs give two lines; the final line end leaves no empty third one.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(ParseFreqImportLine(lines[0], QLatin1Char(',')).name, QStringLiteral("Грипп"));
    // ok is true at this point, so EXPECT_FALSE shows that a missing file writes false rather than
    // leaving the flag as it was.
    ReadFreqImportFile(home.File(QStringLiteral("missing.txt")), &ok);
    EXPECT_FALSE(ok);
}

TEST(FreqRangeTable, RangesComeBackInDecimalAndMalformedEntriesAsTheyWere) {
    TempHome home;
    const QString path = home.File(QStringLiteral("Options.INI"));
    // Key 2 has leading zeros, key 3 one field, key 4 no closing '#'; key 5 is absent and key 9
    // lies past count=5.
    WriteFile(path, "[settings]\nkeep=1\n[Algoritm]\ncount=5\n1=10#20#50#\n2=0100#0200#030#\n3=abc#\n"
                    "4=1#2\n9=7#7#7#\n");
    const FrequencyRangeTable table = ReadFrequencyRangeTable(path);
    ASSERT_EQ(table.entries.size(), 4); // key 5 missing, key 9 beyond the count
    EXPECT_EQ(AlgoritmLine(table.entries[0]), QStringLiteral("10-20 Hz=50 %"));
    // Leading zeros are read in decimal: 0100, 0200 and 030 come back as 100, 200 and 30.
    EXPECT_EQ(AlgoritmLine(table.entries[1]), QStringLiteral("100-200 Hz=30 %"));
    // Keys 3 and 4 stay as entries without a range, so their text can be written back.
    EXPECT_FALSE(table.entries[2].range);
    EXPECT_FALSE(table.entries[3].range);
    // Writing puts the ranges back in decimal form, malformed entries as their text, the count as
    // read, and keeps what the table never held: key 9 and the [settings] section.
    ASSERT_TRUE(WriteFrequencyRangeTable(path, table));
    const TMemIniFile ini(path);
    const auto key = [&ini](const char* k) {
        return ini.ReadString(QStringLiteral("Algoritm"), QLatin1String(k), QStringLiteral("<none>"));
    };
    EXPECT_EQ(key("count"), QStringLiteral("5"));
    EXPECT_EQ(key("1"), QStringLiteral("10#20#50#"));
    EXPECT_EQ(key("2"), QStringLiteral("100#200#30#"));
    EXPECT_EQ(key("3"), QStringLiteral("abc#"));
    EXPECT_EQ(key("4"), QStringLiteral("1#2"));
    // No key is made up for the absent key 5.
    EXPECT_EQ(key("5"), QStringLiteral("<none>"));
    EXPECT_EQ(key("9"), QStringLiteral("7#7#7#"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("settings"), QStringLiteral("keep"), QString()),
              QStringLiteral("1"));
}

TEST(FreqRangeTable, AFileWithoutTheSectionGetsACountOfZero) {
    TempHome home;
    const QString path = home.File(QStringLiteral("Options.INI"));
    WriteFile(path, "[settings]\nkeep=1\n");
    const FrequencyRangeTable table = ReadFrequencyRangeTable(path);
    EXPECT_TRUE(table.entries.isEmpty());
    ASSERT_TRUE(WriteFrequencyRangeTable(path, table));
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("Algoritm"), QStringLiteral("count"), QString()),
              QStringLiteral("0"));
    // A count that is no number is kept as it is, and so are the keys.
    WriteFile(path, "[Algoritm]\ncount=many\n1=1#2#3#\n");
    ASSERT_TRUE(WriteFrequencyRangeTable(path, ReadFrequencyRangeTable(path)));
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("Algoritm"), QStringLiteral("count"), QString()),
              QStringLiteral("many"));
    // A huge count reads only the keys there are.
    WriteFile(path, "[Algoritm]\ncount=2000000000\n1=1#2#3#\n");
    EXPECT_EQ(ReadFrequencyRangeTable(path).entries.size(), 1);
}

// DecimalHundredths gives whole hundredths, so 7.83 is exactly 783; '.' and ',' both separate,
// surrounding spaces are trimmed, and a third decimal, a second separator, a sign or an exponent
// give no value.
TEST(DecimalText, HundredthsAreReadExactlyWithEitherSeparator) {
    struct Case {
        const char* text;
        qint64 hundredths; // -1: no frequency
    } const cases[] = {
        {"0", 0}, {"7.83", 783}, {"7,83", 783}, {"10", 1000},  {"10.5", 1050}, {",5", 50}, {" 2.25 ", 225},
        {"", -1}, {".", -1},     {"abc", -1},   {"1.234", -1}, {"1.2.3", -1},  {"-1", -1}, {"1e3", -1},
    };
    for (const Case& c : cases) {
        const std::optional<qint64> v = DecimalHundredths(QString::fromUtf8(c.text));
        EXPECT_EQ(v.value_or(-1), c.hundredths) << c.text;
    }
    // HundredthsText goes back, dropping trailing zeros: 1050 gives "10,5" with ',' passed, 1000
    // gives "10", 7 gives "0.07"; '.' is the default.
    EXPECT_EQ(HundredthsText(783), QStringLiteral("7.83"));
    EXPECT_EQ(HundredthsText(1050, QLatin1Char(',')), QStringLiteral("10,5"));
    EXPECT_EQ(HundredthsText(1000), QStringLiteral("10"));
    EXPECT_EQ(HundredthsText(7), QStringLiteral("0.07"));
}

TEST(DecimalText, TheEditStepsByHundredthsAndKeepsItsSeparator) {
    TDecimalSpinEdit edit;
    edit.SetText(QStringLiteral("7,83"));
    edit.stepBy(1);
    EXPECT_EQ(edit.Text(), QStringLiteral("7,84"));
    edit.SetText(QStringLiteral("0.1"));
    edit.stepBy(-1);
    EXPECT_EQ(edit.Text(), QStringLiteral("0.09"));
    // Twenty steps down from 0.09 would reach -0.11; the edit stops at 0.
    edit.stepBy(-20);
    EXPECT_EQ(edit.Text(), QStringLiteral("0"));
    edit.SetText(QStringLiteral("9999.99"));
    // 9999.99 plus five hundredths would pass 10000, so the value stops there, shown without
    // decimals.
    edit.stepBy(5);
    EXPECT_EQ(edit.Text(), QStringLiteral("10000"));
    int pos = 0;
    QString tooBig = QStringLiteral("10000.01");
    // validate rejects values above 10000 and text with letters, but accepts an empty text.
    EXPECT_EQ(edit.validate(tooBig, pos), QValidator::Invalid);
    QString letters = QStringLiteral("7a");
    EXPECT_EQ(edit.validate(letters, pos), QValidator::Invalid);
    QString empty;
    EXPECT_EQ(edit.validate(empty, pos), QValidator::Acceptable);
}
