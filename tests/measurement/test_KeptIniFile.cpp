/*
 * Checks `KeptIniFile`, which hands out a shared, already-read ini file per path. The same object
 * comes back while the file is unchanged, a changed or reappearing file is read anew, and a holder
 * keeps the contents it was given.
 */
#include "IniFile.h"
#include "KeptIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QString& value) {
    TMemIniFile file(path);
    file.WriteString(QStringLiteral("language"), QStringLiteral("Point"), value);
    // Fails the test if the file could not be written, so later reads do not run against a stale
    // file.
    ASSERT_TRUE(file.UpdateFile());
}

QString point(const TMemIniFile& file) {
    // The default "none" is what a missing file or a missing key reads as.
    return file.ReadString(QStringLiteral("language"), QStringLiteral("Point"), QStringLiteral("none"));
}

} // namespace

TEST(KeptIniFile, AFileIsReadOnceWhileItStaysTheSame) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("English.lang"));
    write(path, QStringLiteral("Point"));
    const auto first = KeptIniFile(path);
    EXPECT_EQ(point(*first), QStringLiteral("Point"));
    // An unchanged file gives back the very same object, not a new read.
    EXPECT_EQ(KeptIniFile(path).get(), first.get());
}

TEST(KeptIniFile, AChangedFileIsReadAnewAndTheOldOneStaysWithItsHolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("English.lang"));
    write(path, QStringLiteral("Point"));
    const auto before = KeptIniFile(path);
    write(path, QStringLiteral("Acupoint"));
    const auto after = KeptIniFile(path);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(point(*after), QStringLiteral("Acupoint"));
    // The earlier holder still sees the old value after the file was replaced.
    EXPECT_EQ(point(*before), QStringLiteral("Point"));

    // Written over in place, with a different size.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[language]\nPoint=Akupunkt\n");
    file.close();
    // Rewriting the same file in place with a new size must also be seen as a change.
    EXPECT_EQ(point(*KeptIniFile(path)), QStringLiteral("Akupunkt"));
}

TEST(KeptIniFile, AMissingFileIsReadWhenItComes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Options.INI"));
    // A missing file reads as empty (the default). It is read once it exists, and read as empty
    // again after it is removed.
    EXPECT_EQ(point(*KeptIniFile(path)), QStringLiteral("none"));
    write(path, QStringLiteral("Point"));
    EXPECT_EQ(point(*KeptIniFile(path)), QStringLiteral("Point"));
    QFile::remove(path);
    EXPECT_EQ(point(*KeptIniFile(path)), QStringLiteral("none"));
}
