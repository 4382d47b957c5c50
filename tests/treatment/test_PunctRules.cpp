// The readers of the rule files and of a disease's points: what they take
// from good text and how they step over bad text.
#include "DiseaseDots.h"
#include "PunctRules.h"
#include "TempHome.h"

#include <gtest/gtest.h>

// Fields are counted from 1, so field 2 of "a#b#c#" is "b"; asking for field 5 of "a#b" gives its
// last field "b", and text with no separator comes back whole.
TEST(PunctRules, FieldsAreCutAtTheSeparatorAndTheLastFieldStandsForMissingOnes) {
    EXPECT_EQ(RuleField(QStringLiteral("a#b#c#"), u'#', 2), QStringLiteral("b"));
    EXPECT_EQ(RuleField(QStringLiteral("a#b"), u'#', 5), QStringLiteral("b"));
    EXPECT_EQ(RuleField(QStringLiteral("whole"), u'#', 3), QStringLiteral("whole"));
}

TEST(PunctRules, WeightsAreSummedPerMeridianAndBadPairsLeftOut) {
    // After each line's leading number come meridian,weight pairs: meridian 1 gets 3 from "1,3"
    // and -1 from "1,-1", so 2. Meridians 13 and 0 are dropped, as are "5,y" and the lone "6". The
    // line led by "x" adds nothing to meridian 1.
    const std::array<int, 13> sums = SumMeridianWeights(
        {QStringLiteral("2;1,3;7,-1"), QStringLiteral("1;1,-1"), QStringLiteral("3;12,2;13,9;0,4"),
         QStringLiteral("x;1,5"), QStringLiteral("2;5,y;6"), QStringLiteral("5;3,1")});
    EXPECT_EQ(sums[1], 2);
    EXPECT_EQ(sums[7], -1);
    EXPECT_EQ(sums[12], 2);
    EXPECT_EQ(sums[5], 0);
    EXPECT_EQ(sums[6], 0);
    EXPECT_EQ(sums[3], 1);
}

TEST(PunctRules, PairingRulesNeedIntegersAndMissingLinesAreZero) {
    // Lines may end in "\r\n" or "\n". Each line holds four integers, then the stimulation and
    // dispersion points. Twelve entries come back even when the text has fewer lines.
    const auto rules = ParseLoRules(QStringLiteral("1#7#12#5#Lu9#Lu7#\r\n0#8#10#4#Pc7#Pc6#\n"));
    ASSERT_TRUE(rules.has_value());
    EXPECT_EQ((*rules)[0].numbers, (std::array<int, 4>{1, 7, 12, 5}));
    EXPECT_EQ((*rules)[0].stimulation, QStringLiteral("Lu9"));
    EXPECT_EQ((*rules)[0].dispersion, QStringLiteral("Lu7"));
    EXPECT_EQ((*rules)[1].numbers[0], 0);
    EXPECT_EQ((*rules)[11].numbers, (std::array<int, 4>{}));
    // One non-integer field rejects the whole text, not just its line.
    EXPECT_FALSE(ParseLoRules(QStringLiteral("1#x#12#5#Lu9#Lu7#")).has_value());
    // Partners that name no meridian are none; the switch keeps its value.
    const auto stray = ParseLoRules(QStringLiteral("2#13#-5#0#Lu9#Lu7#"));
    ASSERT_TRUE(stray.has_value());
    EXPECT_EQ((*stray)[0].numbers, (std::array<int, 4>{2, 0, 0, 0}));
    EXPECT_FALSE(ReadLoRules(QStringLiteral("/nonexistent/lo01.txt")).has_value());
}

TEST(PunctRules, ChoiceLinesNeedANumberFrom0To65535) {
    const QList<ChoiceLine> lines =
        ParseChoiceLines(QStringLiteral("5=Headache\n70000=Too big\nx=Bad\n\n6=Cold=x\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].number, 5);
    EXPECT_EQ(lines[1].caption, QStringLiteral("Cold"));
}

TEST(PunctRules, ARecipeIsReadWithItsSessionsAndListsWithoutTheirEnd) {
    TempHome home;
    const QString path =
        WriteFile(home.File(QStringLiteral("7.txt")),
                  "[General]\nname=T\n[2]\nvalue=A1&one#B2&two\nvalue2=H&C3#D4\n[4]\nvalue=#\n");
    const Recipe r = ReadRecipe(path);
    EXPECT_EQ(r.title, QStringLiteral("T"));
    ASSERT_EQ(r.sessions.size(), 2);
    EXPECT_EQ(r.sessions[0].number, 2);
    EXPECT_EQ(r.sessions[0].points.size(), 2);
    EXPECT_EQ(r.sessions[0].points[1].second, QStringLiteral("two"));
    EXPECT_EQ(r.sessions[0].heading, QStringLiteral("H"));
    EXPECT_EQ(r.sessions[0].morePoints, (QStringList{"C3", "D4"}));
    EXPECT_TRUE(r.sessions[1].points.isEmpty());
    EXPECT_EQ(ReadRecipe(home.File(QStringLiteral("missing.txt"))).title, QStringLiteral("1"));
}

TEST(DiseaseDots, StoredPointsAreReadUpToTheirEnd) {
    // A point whose number is not an integer gets -1, and reading stops at '#', so "Lu7" is never
    // taken.
    const auto points = ParseStoredDots(QStringLiteral("Li4&6&Gb20&x&#Lu7&1&"));
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0], (std::pair<QString, int>{"Li4", 6}));
    EXPECT_EQ(points[1].second, -1);
    EXPECT_TRUE(ParseStoredDots(QStringLiteral("#")).isEmpty());
}

TEST(DiseaseDots, TypedListsAreCheckedNameByName) {
    const auto find = [](const QString& n) {
        return n == QLatin1String("St36") ? 4 : n == QLatin1String("Sp6") ? 9 : -1;
    };
    struct Case {
        const char* typed;
        DotsListResult result;
        const char* dots;
    } cases[] = {
        {"St36, Sp6", DotsListResult::Accepted, "St36&4&Sp6&9&"},
        {"  St36;;Sp6 ", DotsListResult::Accepted, "St36&4&Sp6&9&"},
        {"", DotsListResult::Empty, ""},
        {"6Sp", DotsListResult::NoLeadingLetter, ""},
        {"St 36", DotsListResult::Malformed, ""},
        {"St036", DotsListResult::Malformed, ""},
        {"St37", DotsListResult::Unknown, ""},
        {"St", DotsListResult::Unknown, ""},
    };
    for (const Case& c : cases) {
        QString dots = QStringLiteral("old");
        // "dots" starts as "old" to show that every result overwrites it, and every result but
        // Accepted leaves it empty.
        EXPECT_EQ(ParseDotsList(QLatin1String(c.typed), find, dots), c.result) << c.typed;
        EXPECT_EQ(dots, QLatin1String(c.dots)) << c.typed;
    }
}
