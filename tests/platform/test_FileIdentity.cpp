#include "FileIdentity.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FileIdentity, TheSameFileUntilItIsWrittenOrReplaced) {
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("a.ini")), "[a]\nk=1\n");
    const auto first = FileIdentity::Of(path);
    ASSERT_TRUE(first);
    EXPECT_TRUE(FileIdentity::Of(path) == *first);

    // Written over in place (the file system's clock may not have moved on
    // since the first write, so the size tells here).
    WriteFile(path, "[a]\nk=22\n");
    const auto written = FileIdentity::Of(path);
    ASSERT_TRUE(written);
    EXPECT_FALSE(*written == *first);

    // Another file moved over it.
    const QString other = WriteFile(home.File(QStringLiteral("b.ini")), "[a]\nk=2\n");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_FALSE(*FileIdentity::Of(path) == *written);

    EXPECT_FALSE(FileIdentity::Of(home.File(QStringLiteral("missing.ini"))));
    EXPECT_FALSE(FileIdentity::Of(QDir::tempPath())) << "a folder is no file to read";
}

// The identity kept as text between runs reads back as the same identity,
// and nothing but such a line reads as one.
TEST(FileIdentity, ItsTextReadsBackAsItselfAndNothingElseDoes) {
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("a.fdb")), "pages");
    const auto identity = FileIdentity::Of(path);
    ASSERT_TRUE(identity);
    const QByteArray text = identity->Text();
    const auto read = FileIdentity::FromText(text);
    ASSERT_TRUE(read) << text.toStdString();
    EXPECT_TRUE(*read == *identity);
    EXPECT_TRUE(read->SameFile(*identity));
    WriteFile(path, "more pages");
    EXPECT_FALSE(*FileIdentity::Of(path) == *read);
    EXPECT_TRUE(FileIdentity::Of(path)->SameFile(*read));
    for (const QByteArray& garbage : {QByteArray(), QByteArray("1 2 3 4 5 6"), text + " 7", " " + text,
                                      "+" + text, "-" + text, text + "x", QByteArray("1 2 3 4 5 6 1e3")})
        EXPECT_FALSE(FileIdentity::FromText(garbage)) << garbage.toStdString();
}
