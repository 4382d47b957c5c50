/*
 * Checks that DateText turns dates and times into text and back under English, German, Russian and
 * French. SetLocale sets a locale that every DateText call shares, so the fixture sets it before
 * each case and puts the system locale back afterwards. Round trips must return the exact values
 * and write four-digit years. Impossible dates or hours must read as invalid, and a date without a
 * time must read as midnight.
 */
#include "DateText.h"

#include <gtest/gtest.h>

class DateTextTest : public testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { DateText::SetLocale(QLocale(GetParam())); }
    // Restoring the system locale keeps one case's locale from leaking into later tests.
    void TearDown() override { DateText::SetLocale(QLocale::system()); }
};

TEST_P(DateTextTest, RoundTripsWithFourDigitYears) {
    // Day, month, hour, minute and second are all single digits, so a lost leading zero or a
    // two-digit year would break the round trip.
    const QDateTime moment(QDate(1999, 3, 7), QTime(8, 5, 9));
    const QString text = DateText::FormatDateTime(moment);
    EXPECT_TRUE(text.contains(QStringLiteral("1999"))) << text.toStdString();
    EXPECT_EQ(DateText::ParseDateTime(text), moment);
    EXPECT_EQ(DateText::ParseDate(DateText::FormatDate(moment.date())), moment.date());
    EXPECT_EQ(DateText::ParseTime(DateText::FormatTime(moment.time())), moment.time());
    // Two-digit day and month, so texts of the same length sort alike.
    EXPECT_EQ(DateText::FormatDate(QDate(2026, 1, 2)).size(),
              DateText::FormatDate(QDate(2026, 11, 12)).size());
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTextTest,
                         testing::Values(QLocale::English, QLocale::German, QLocale::Russian,
                                         QLocale::French));

TEST(DateText, RejectsTextsThatAreNotDates) {
    DateText::SetLocale(QLocale(QLocale::German));
    EXPECT_FALSE(DateText::ParseDate(QStringLiteral("31.02.2020")).isValid());
    EXPECT_FALSE(DateText::ParseDate(QStringLiteral("hello")).isValid());
    EXPECT_FALSE(DateText::ParseDateTime(QStringLiteral("01.02.2020 25:00:00")).isValid());
    // A date text with no time part reads as that day at 00:00.
    EXPECT_EQ(DateText::ParseDateTime(QStringLiteral("01.02.2020")),
              QDateTime(QDate(2020, 2, 1), QTime(0, 0)));
    // This plain test has no fixture, so it restores the shared locale itself.
    DateText::SetLocale(QLocale::system());
}
