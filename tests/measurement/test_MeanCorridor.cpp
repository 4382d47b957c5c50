/*
 * Checks the mean and corridor arithmetic on a test's 24 values: truncated mean, truncated percent
 * corridor, classification and colour against the corridor, parsing of the percent setting, and
 * the mapping between value indices and TESTS column names.
 */
#include "MeanCorridor.h"

#include <gtest/gtest.h>

namespace {

TTestValues filled(int value) {
    TTestValues v;
    v.fill(value);
    return v;
}

// Values whose mean is `mean` exactly.
TTestValues withMean(int mean) {
    // A flat test makes the mean exact, so each case checks only the percent arithmetic.
    return filled(mean);
}

} // namespace

TEST(MeanCorridor, CorridorIsTheExactTruncatedPercentOfTheMean) {
    struct Case {
        int percent, mean, corridor;
    };
    // The corridor is percent × mean / 100, truncated. For example, 10 % of 51 gives 5.1 → 5, 33 %
    // of 10 gives 3.3 → 3, and 10 % of 9 gives 0.
    const Case cases[] = {
        {10, 50, 5},   {10, 100, 10}, {10, 200, 20}, {5, 20, 1}, {99, 100, 99}, {1, 100, 1},
        {25, 100, 25}, {50, 100, 50}, {10, 51, 5},   {10, 9, 0}, {33, 10, 3},   {99, 1, 0},
    };
    for (const Case& c : cases) {
        const MeanCorridor mc = ComputeMeanCorridor(withMean(c.mean), c.percent);
        EXPECT_EQ(mc.mean, c.mean) << c.percent << "% of " << c.mean;
        EXPECT_EQ(mc.corridor, c.corridor) << c.percent << "% of " << c.mean;
    }
}

TEST(MeanCorridor, MeanIsTheSumDividedBy24Truncated) {
    TTestValues v = filled(0);
    v[0] = 47; // 47 / 24 = 1.96
    EXPECT_EQ(ComputeMeanCorridor(v, 10).mean, 1);
    v = filled(10);
    v[23] = 33; // 263 / 24 = 10.96
    EXPECT_EQ(ComputeMeanCorridor(v, 10).mean, 10);
    const MeanCorridor zero = ComputeMeanCorridor(filled(0), 10);
    EXPECT_EQ(zero.mean, 0);
    EXPECT_EQ(zero.corridor, 0);
}

TEST(MeanCorridor, ClassAndColourOnTheCorridorsEdges) {
    // With mean 50 and corridor 5, the edges 45 and 55 count as normal. Only values strictly
    // beyond them are high or low.
    const MeanCorridor mc{50, 5};
    struct Case {
        int value;
        Conduction conduction;
        QRgb colour;
    };
    const Case cases[] = {
        {56, Conduction::High, 0xFF0000},   {55, Conduction::Normal, 0x008000},
        {50, Conduction::Normal, 0x008000}, {45, Conduction::Normal, 0x008000},
        {44, Conduction::Low, 0x0000FF},    {0, Conduction::Low, 0x0000FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Classify(c.value, mc), c.conduction) << c.value;
        // The mask drops the alpha byte so that only the RGB part is compared.
        EXPECT_EQ(CorridorColor(c.value, mc).rgb() & 0xFFFFFF, c.colour) << c.value;
    }
    // All equal: every value is the mean, so every bar is green.
    const TTestValues same = filled(37);
    const MeanCorridor equal = ComputeMeanCorridor(same, 10);
    for (int v : same)
        EXPECT_EQ(Classify(v, equal), Conduction::Normal);
    // All zero: mean and corridor 0, nothing out of the corridor.
    EXPECT_EQ(Classify(0, ComputeMeanCorridor(filled(0), 10)), Conduction::Normal);
}

TEST(MeanCorridor, PercentMustBeAWholeNumberFrom1To99) {
    // The text is trimmed before parsing (" 1 " → 1). Anything that is not a whole number from 1
    // to 99 gives no value.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"10", 10},
        {" 1 ", 1},
        {"99", 99},
        {"0", std::nullopt},
        {"100", std::nullopt},
        {"", std::nullopt},
        {"ten", std::nullopt},
        {"10.5", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseMiddlePercent(QLatin1String(text)), expected) << text;
}

TEST(MeanCorridor, ColumnsFollowTheTestsTable) {
    // Indices 0..11 are left-side columns and 12..23 the same meridians on the right side.
    EXPECT_EQ(TestValueColumn(0), QStringLiteral("LLU"));
    EXPECT_EQ(TestValueColumn(11), QStringLiteral("LST"));
    EXPECT_EQ(TestValueColumn(12), QStringLiteral("RLU"));
    EXPECT_EQ(TestValueColumn(23), QStringLiteral("RST"));
    // The lookup ignores case ("rbl" → 21). An unknown or empty name gives -1.
    EXPECT_EQ(TestValueIndex(QStringLiteral("rbl")), 21);
    EXPECT_EQ(TestValueIndex(QStringLiteral("XLU")), -1);
    EXPECT_EQ(TestValueIndex(QString()), -1);
}
