// The colour page's arithmetic and stored text, on the records alone.
#include "ColorTreatment.h"
#include "TreatmentDeviations.h"
#include "TreatmentRecords.h"

#include <gtest/gtest.h>

namespace {

// Records in storage order, as a selection of a test leaves them.
void resetRecords() {
    for (int i = 0; i < 24; ++i) {
        TTreat_vect[i] = TTreatRecord{};
        TTreat_vect[i].meridian = i % 12;
    }
}

QString items(const QString& item, int count) {
    return item.repeated(count);
}

} // namespace

TEST(TreatmentRecords, DeviationTexts) {
    const struct {
        int value, mean;
        const char* text;
    } cases[] = {
        {100, 75, "+33%"},
        {50, 75, "-33%"},
        {76, 75, "+1%"},
        {75, 300, "-75%"},
        {151, 150, "+0%"},
        {75, 75, "0%"},
        {0, 0, "0%"},
        {0, 75, "-100%"},
        {300, 100, "+200%"},
        // Against a mean of 0 (a test whose values sum to less than 24) no
        // percentage exists; the sign still tells the side.
        {5, 0, "+>100%"},
        {1, 0, "+>100%"},
        {-2, 0, "->100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviationText(c.value, c.mean), QLatin1String(c.text)) << c.value << " " << c.mean;
}

TEST(TreatmentRecords, ColorTextsConvertByteByByte) {
    EXPECT_EQ(ColorText(QColor(255, 108, 0)), QStringLiteral("255/108/0/"));
    EXPECT_EQ(ColorFromText(QStringLiteral("169/2/223/")), QColor(169, 2, 223));
    // Each channel is taken modulo 256, as the cells paint it.
    EXPECT_EQ(ColorFromText(QStringLiteral("256/300/511/")), QColor(0, 44, 255));
    EXPECT_EQ(ColorFromText(QStringLiteral("12/")), QColor(12, 0, 0));
    EXPECT_EQ(ColorFromText(QString()), QColor(0, 0, 0));
}

TEST(TreatmentRecords, StoredTextIsInStorageOrderWhateverTheRecordOrder) {
    resetRecords();
    TTreat_vect[0].color1 = QStringLiteral("255/0/0/");    // left Lu
    TTreat_vect[15].color2 = QStringLiteral("82/181/42/"); // right Lv
    const QString none = QStringLiteral("0/0/0/0/0/0/&");
    const QString expected = QStringLiteral("255/0/0/0/0/0/&") + items(none, 14) +
                             QStringLiteral("0/0/0/82/181/42/&") + items(none, 8);
    EXPECT_EQ(ColorTreatmentText(), expected);
    // A sort moves whole rows on both sides; the text stays the same.
    std::swap(TTreat_vect[0], TTreat_vect[5]);
    std::swap(TTreat_vect[12], TTreat_vect[17]);
    std::swap(TTreat_vect[3], TTreat_vect[11]);
    std::swap(TTreat_vect[15], TTreat_vect[23]);
    EXPECT_EQ(ColorTreatmentText(), expected);
}

TEST(TreatmentRecords, TwoMeridiansWithOneLabelKeepTheirColours) {
    resetRecords();
    for (int i : {0, 1})
        TTreat_vect[i].label = QStringLiteral("X");
    TTreat_vect[1].color1 = QStringLiteral("255/0/0/");
    const QString text = ColorTreatmentText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("0/0/0/0/0/0/&255/0/0/0/0/0/&"))) << text.toStdString();
    EXPECT_EQ(FindPointByLabel(0, 1), 1);
    EXPECT_EQ(FindPointByLabel(1, 1), 13);
}

TEST(TreatmentRecords, StoredTextIsReadBack) {
    resetRecords();
    const QString text = QStringLiteral("255/0/0/0/0/0/&") + items(QStringLiteral("0/0/0/0/0/0/&"), 22) +
                         QStringLiteral("1/2/3/4/5/6/&");
    // Read into sorted records, each colour still reaches its meridian.
    std::swap(TTreat_vect[0], TTreat_vect[7]);
    std::swap(TTreat_vect[12], TTreat_vect[19]);
    ParseColorTreatment(text);
    EXPECT_EQ(TTreat_vect[7].color1, QStringLiteral("255/0/0/"));
    EXPECT_EQ(TTreat_vect[7].meridian, 0);
    EXPECT_EQ(TTreat_vect[23].color1, QStringLiteral("1/2/3/"));
    EXPECT_EQ(TTreat_vect[23].color2, QStringLiteral("4/5/6/"));
    EXPECT_EQ(ColorTreatmentText(), text);
}

TEST(TreatmentRecords, ShortOrMalformedStoredTextIsReadTolerantly) {
    const QString none = QStringLiteral("0/0/0/");
    const struct {
        const char* text;
        const char* first1;
        const char* first2;
        const char* second1;
    } cases[] = {
        {"", "0/0/0/", "0/0/0/", "0/0/0/"},
        {"255/0/0/0/0/0/&", "255/0/0/", "0/0/0/", "0/0/0/"},
        {"255/0/0/&9/9/9/9/9/9/&", "255/0/0/", "0/0/0/", "9/9/9/"},
        {"255/0/&1/2/3/", "0/0/0/", "0/0/0/", "1/2/3/"},
        {"a/b/c/1/2/3/&x", "0/0/0/", "1/2/3/", "0/0/0/"},
        {"#", "0/0/0/", "0/0/0/", "0/0/0/"},
    };
    for (const auto& c : cases) {
        resetRecords();
        for (TTreatRecord& r : TTreat_vect)
            r.color1 = r.color2 = QStringLiteral("7/7/7/");
        ParseColorTreatment(QLatin1String(c.text));
        EXPECT_EQ(TTreat_vect[0].color1, QLatin1String(c.first1)) << c.text;
        EXPECT_EQ(TTreat_vect[0].color2, QLatin1String(c.first2)) << c.text;
        EXPECT_EQ(TTreat_vect[1].color1, QLatin1String(c.second1)) << c.text;
        // Items the text lacks have no colour.
        EXPECT_EQ(TTreat_vect[23].color1, none) << c.text;
        EXPECT_EQ(TTreat_vect[23].color2, none) << c.text;
    }
}

TEST(TreatmentRecords, DefaultColoursFollowTheSignOfTheDeviation) {
    resetRecords();
    TTreat_vect[0].deviation = QStringLiteral("+12%"); // left Lu above the mean
    TTreat_vect[3].deviation = QStringLiteral("-5%");  // left Lv below it
    TTreat_vect[5].deviation = QStringLiteral("0%");   // left Ki at the mean
    TTreat_vect[12].deviation = QStringLiteral("-1%"); // right Lu below it
    TTreat_vect[21].deviation = QStringLiteral("+1%"); // right St above it
    DefaultPointColors();
    EXPECT_EQ(TTreat_vect[0].color1, QStringLiteral("255/108/0/"));
    EXPECT_EQ(TTreat_vect[0].color2, QStringLiteral("0/0/0/"));
    EXPECT_EQ(TTreat_vect[3].color1, QStringLiteral("0/247/255/"));
    EXPECT_EQ(TTreat_vect[3].color2, QStringLiteral("169/2/223/"));
    EXPECT_EQ(TTreat_vect[5].color1, QStringLiteral("0/0/0/"));
    EXPECT_EQ(TTreat_vect[12].color1, QStringLiteral("0/247/255/"));
    EXPECT_EQ(TTreat_vect[21].color1, QStringLiteral("82/181/42/"));
    // The table goes by meridian, not by where a sort has put the record.
    resetRecords();
    std::swap(TTreat_vect[0], TTreat_vect[4]);
    TTreat_vect[4].deviation = QStringLiteral("+3%"); // Lu, moved to row 4
    DefaultPointColors();
    EXPECT_EQ(TTreat_vect[4].color1, QStringLiteral("255/108/0/"));
}
