/*
 * Checks the number conversions of measuring: raw probe readings to values capped at 200, the
 * per-row meridian factors applied with truncation, the trace's pixel scale, and the rules for
 * typed point texts.
 */
#include "MeasureNumbers.h"

#include <gtest/gtest.h>

TEST(MeasureNumbers, RawReadingsConvertAlongTheProbeCurve) {
    // A raw reading of 0 gives 0, and every reading from 993 up gives 200.
    const struct {
        int raw;
        int value;
    } cases[] = {
        {0, 0}, // the curve gives −1 there: no contact
        {1, 1},     {10, 16},     {47, 57},
        {100, 91},  {500, 174},   {992, 199}, // the last reading below the top
        {993, 200}, {65535, 200},             // the curve's 236 is held at 200
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertRawReading(c.raw), c.value) << "raw " << c.raw;
}

TEST(MeasureNumbers, MeridianFactorsAreAppliedExactly) {
    const struct {
        int value;
        int row;
        bool yin;
        int stored;
    } cases[] = {
        {100, 1, true, 86},   {100, 2, true, 94},   {100, 3, true, 112},  {100, 4, true, 94},
        {100, 5, true, 82},   {100, 6, true, 92},   {100, 1, false, 100}, {100, 2, false, 128},
        {100, 3, false, 100}, {100, 4, false, 109}, {100, 5, false, 127}, {100, 6, false, 115},
        {200, 2, false, 256}, {50, 1, true, 43},    {57, 5, false, 72},   {1, 1, true, 0},
        {-2, 2, false, -2}, // a correction below zero truncates toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointFactor(c.value, c.row, c.yin), c.stored)
            << c.value << " in row " << c.row << (c.yin ? " yin" : " yang");
}

TEST(MeasureNumbers, TheTraceScalesValuesToItsHeight) {
    // Values 0..200 map onto rows 155 down to 1, so 256 lands above the top at -42. Columns step
    // 18 pixels per index, so index 15 is at 270.
    EXPECT_EQ(TraceY(0), 155);
    EXPECT_EQ(TraceY(100), 78);
    EXPECT_EQ(TraceY(200), 1);
    EXPECT_EQ(TraceY(256), -42);
    EXPECT_EQ(TraceX(1), 18);
    EXPECT_EQ(TraceX(15), 270);
}

TEST(MeasureNumbers, TypedCellTextsStayWithinOneToTwoHundred) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"2", "2"}, {"20", "20"}, {"201", "20"}, {"250", "25"},   {"200", "200"}, {"0", ""},
        {"", ""},   {"7a", "7"},  {" 5", ""},    {"2000", "200"}, {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckedPointText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
}

TEST(MeasureNumbers, OnlyWholeNumbersFromOneToTwoHundredCanBeStored) {
    // Surrounding spaces and leading zeros are accepted for storing. Empty text, out-of-range
    // values and non-integers are refused.
    for (const char* valid : {"1", "200", "57", " 57 ", "007"})
        EXPECT_TRUE(IsValidPointText(QString::fromLatin1(valid))) << valid;
    for (const char* invalid : {"", "  ", "0", "201", "228", "-2", "5.5", "abc", "99999999999"})
        EXPECT_FALSE(IsValidPointText(QString::fromLatin1(invalid))) << invalid;
    // Empty text counts as digits only, but an inner space does not.
    EXPECT_TRUE(IsDigitText(QString()));
    EXPECT_FALSE(IsDigitText(QStringLiteral("1 2")));
}
