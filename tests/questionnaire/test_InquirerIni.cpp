/*
 * Checks the questionnaire file reader, the question ranges for each kind and the result-string
 * format, all without the panel. The reader takes counts from the file but holds them within
 * MaxInquirerQuestions and MaxInquirerAnswers. ShownQuestionRange turns a kind and a question
 * count into a half-open index range. The result string holds one number followed by & per
 * question and ends with #.
 */
#include "InquirerIni.h"
#include "InquirerResult.h"
#include "TempHome.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(InquirerIni, ReadsEveryQuestionWithItsAnswersAndComments) {
    const QList<InquirerQuestion> q =
        ReadInquirerIni(QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/shell/Inquirer30.INI"));
    // The fixture gives question n exactly n % 3 + 2 answers, so question 5 has 4.
    ASSERT_EQ(q.size(), 30);
    EXPECT_EQ(q[4].text, QStringLiteral("Question 5"));
    ASSERT_EQ(q[4].answers.size(), 4);
    EXPECT_EQ(q[4].answers[1].text, QStringLiteral("Answer 5.2"));
    EXPECT_EQ(q[4].answers[1].comment, QStringLiteral("Comment 5.2"));
}

// A language's own questionnaire asks the same questions with as many
// answers, so a stored questionnaire reads the same in every language.
TEST(InquirerIni, TheRussianQuestionnaireMatchesTheDeliveredOneQuestionForQuestion) {
    const QList<InquirerQuestion> english =
        ReadInquirerIni(QStringLiteral(TAVIK_SOURCE_DIR "/data/program/Inquirer.INI"));
    const QList<InquirerQuestion> russian =
        ReadInquirerIni(QStringLiteral(TAVIK_SOURCE_DIR "/data/program/InquirerRussian.INI"));
    ASSERT_EQ(russian.size(), english.size());
    // More than 25 questions means the kind-2 range, which starts at index 25, is not empty.
    ASSERT_GT(english.size(), 25);
    for (int q = 0; q < english.size(); ++q) {
        ASSERT_EQ(russian[q].answers.size(), english[q].answers.size()) << q + 1;
        EXPECT_FALSE(russian[q].text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << q + 1;
        for (const InquirerAnswer& answer : russian[q].answers) {
            EXPECT_FALSE(answer.text.isEmpty()) << q + 1;
            EXPECT_FALSE(answer.comment.isEmpty()) << q + 1;
            EXPECT_FALSE(answer.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << q + 1;
        }
    }
}

TEST(InquirerIni, CountsThatAreNoNumberOrOutOfBoundsAreHeldInBounds) {
    TempHome home;
    const auto read = [&home](const char* text) {
        return ReadInquirerIni(WriteFile(home.File(QStringLiteral("Inquirer.INI")), text));
    };
    // A count that is no number reads as zero questions, even with a [1] section present, and so
    // does a negative count.
    EXPECT_TRUE(read("[Options]\ncount=abc\n[1]\nId=A\n").isEmpty());
    EXPECT_TRUE(read("[Options]\ncount=-4\n").isEmpty());
    // A huge count is cut to MaxInquirerQuestions rather than failing.
    EXPECT_EQ(read("[Options]\ncount=2000000000\n").size(), MaxInquirerQuestions);
    // Question 1's answer count is no number, so its 1=a is ignored. Question 2 has no Id, so its
    // text is empty, and its 500 answers are cut to MaxInquirerAnswers. Question 3 declares 2
    // answers but gives only the second one's text, and its comments come from section [3a].
    const QList<InquirerQuestion> q = read("[Options]\ncount=3\n[1]\nId=A\ncount=x\n1=a\n"
                                           "[2]\ncount=500\n[3]\nId=C\ncount=2\n2=b\n[3a]\n1=c\n");
    ASSERT_EQ(q.size(), 3);
    EXPECT_TRUE(q[0].answers.isEmpty());
    EXPECT_EQ(q[1].text, QString());
    EXPECT_EQ(q[1].answers.size(), MaxInquirerAnswers);
    ASSERT_EQ(q[2].answers.size(), 2);
    EXPECT_EQ(q[2].answers[0].text, QString());
    EXPECT_EQ(q[2].answers[0].comment, QStringLiteral("c"));
    EXPECT_EQ(q[2].answers[1].text, QStringLiteral("b"));
    EXPECT_TRUE(ReadInquirerIni(home.File(QStringLiteral("missing.INI"))).isEmpty());
}

TEST(InquirerIni, EachKindShowsItsRangeCutAtTheCount) {
    struct Case {
        // first and end are zero-based indexes, with end exclusive and cut at the count. So {1,
        // 20} gives 18 to 20, questions 19 and 20, and {2, 20} gives 25 to 20, an empty range.
        // Indexes 17 and 24 belong to no kind but 3.
        int type, count, first, end;
    } cases[] = {
        {0, 30, 0, 17},  {1, 30, 18, 24}, {2, 30, 25, 30}, {3, 30, 0, 30},  {0, 20, 0, 17}, {1, 20, 18, 20},
        {2, 20, 25, 20}, {3, 20, 0, 20},  {0, 10, 0, 10},  {1, 10, 18, 10}, {3, 0, 0, 0},   {4, 30, 0, 0},
    };
    for (const Case& c : cases) {
        const QuestionRange r = ShownQuestionRange(c.type, c.count);
        // An empty range is checked only for its size, since its bounds may cross.
        EXPECT_EQ(r.size(), std::max(c.end - c.first, 0)) << c.type << "/" << c.count;
        if (r.size() > 0) {
            EXPECT_EQ(r.first, c.first) << c.type << "/" << c.count;
            EXPECT_EQ(r.end, c.end) << c.type << "/" << c.count;
        }
    }
}

TEST(InquirerResult, TokensOfTheMarkedAnswersEndedByHash) {
    // Each answer number is followed by &, and # closes the string, so no answers give just #.
    EXPECT_EQ(FormatInquirerResult({0, 3, 0, 0, 0, 0}), QStringLiteral("0&3&0&0&0&0&#"));
    EXPECT_EQ(FormatInquirerResult({}), QStringLiteral("#"));
    EXPECT_EQ(FormatInquirerResult({12}), QStringLiteral("12&#"));

    // Parsing reads at most `questions` tokens and stops at #. A token that is no number, or is
    // empty, becomes 0, and negative numbers pass through. A final token without & is dropped, and
    // fewer tokens than questions give a shorter list. For example, "1&2&3&#" with 2 questions
    // gives {1, 2}.
    struct Case {
        const char* stored;
        int questions;
        QList<int> answers;
    } cases[] = {
        {"0&3&0&0&0&0&#", 6, {0, 3, 0, 0, 0, 0}},
        {"1&2&#", 5, {1, 2}},
        {"1&2&3&#", 2, {1, 2}},
        {"1&x&3&#", 3, {1, 0, 3}},
        {"1&&-2&#", 3, {1, 0, -2}},
        {"#", 3, {}},
        {"", 3, {}},
        {"1&2", 3, {1}},
        {"1&#2&", 3, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInquirerResult(QLatin1String(c.stored), c.questions), c.answers) << c.stored;
}
