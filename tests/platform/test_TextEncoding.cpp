/*
 * Checks the text encoding helpers: decoding tries UTF-8 and falls back to a named code page,
 * charset numbers map to code page names, and a file written as UTF-8 reads back with a success
 * flag.
 */
#include "TempHome.h"
#include "TextEncoding.h"

#include <QFile>
#include <gtest/gtest.h>

struct DecodeCase {
    QByteArray bytes;
    QString codePage;
    QString expected;
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Utf8WhenValidOtherwiseTheCodePage) {
    const auto& c = GetParam();
    EXPECT_EQ(DecodeText(c.bytes, c.codePage), c.expected);
}

// Each case gives raw bytes, the fallback code page and the expected text; the cases cover plain
// text, valid UTF-8, a leading byte order mark that is dropped, and bytes decoded by the named
// page.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    testing::Values(DecodeCase{"plain", "windows-1251", "plain"},
                    DecodeCase{"\xD0\x9F\xD1\x80\xD0\xB8", "windows-1251", QStringLiteral("При")}, // UTF-8
                    DecodeCase{"\xEF\xBB\xBFx", "windows-1251", "x"},                              // BOM
                    DecodeCase{"\xCF\xF0\xE8", "windows-1251", QStringLiteral("При")},             // cp1251
                    DecodeCase{"\xC4rger", "windows-1252", QStringLiteral("Ärger")},               // cp1252
                    DecodeCase{"\xE1\xE5\xE3", "windows-1253", QStringLiteral("αεγ")}));           // greek

TEST(TextEncoding, CharsetNumbersMapToCodePages) {
    EXPECT_EQ(CodePageForCharset(204), QStringLiteral("windows-1251"));
    EXPECT_EQ(CodePageForCharset(238), QStringLiteral("windows-1250"));
    EXPECT_EQ(CodePageForCharset(0), QStringLiteral("windows-1252"));
    // A number with no entry of its own, such as 12345, gets windows-1252, the same as 0.
    EXPECT_EQ(CodePageForCharset(12345), QStringLiteral("windows-1252"));
}

TEST(TextEncoding, WritesUtf8AndReadsItBack) {
    TempHome home;
    const QString path = home.File(QStringLiteral("t.txt"));
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("Žluťoučký кінь")));
    bool ok = false;
    EXPECT_EQ(ReadTextFile(path, &ok), QStringLiteral("Žluťoučký кінь"));
    EXPECT_TRUE(ok);
    // A missing file sets the flag to false.
    ReadTextFile(home.File(QStringLiteral("missing.txt")), &ok);
    EXPECT_FALSE(ok);
}
