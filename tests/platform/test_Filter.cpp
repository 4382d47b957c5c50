/*
 * Checks that column names are upper-cased, double-quoted and refused unless they form a plain
 * identifier, and that filter values go only into the bind list, also after And.
 */
#include "Filter.h"

#include <gtest/gtest.h>

TEST(Filter, IdentifiersAreQuotedAndChecked) {
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("day")), QStringLiteral("\"DAY\""));
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("CODE_CLIENT")), QStringLiteral("\"CODE_CLIENT\""));
    for (const char* bad : {"NAME; DROP TABLE X", "A\"B", "", "1A", "A B"})
        EXPECT_THROW(QuoteIdentifier(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

TEST(Filter, ValuesGoToBindsNeverIntoTheText) {
    const TFilter f = TFilter::StartsWith(QStringLiteral("NAME"), QStringLiteral("O'Br%_\\"));
    EXPECT_FALSE(f.where.contains(QStringLiteral("O'Br")));
    ASSERT_EQ(f.binds.size(), 1);
    EXPECT_EQ(f.binds[0].toString(), QStringLiteral("O'Br%_\\"));
    const TFilter both = f.And(TFilter::NotEqual(QStringLiteral("FREQ"), QStringLiteral("&#")));
    EXPECT_EQ(both.binds.size(), 2);
    // Joining onto an empty filter gives the other filter's condition unchanged.
    EXPECT_TRUE(TFilter().And(f).where == f.where);
}
