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
