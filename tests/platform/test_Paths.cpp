/*
 * Tests the path helpers: resolving a relative name below a base folder whatever its case, the
 * profile folder and the error when HOME is unset, the program folder's trailing separator, and
 * library file names in the platform's form. Tests that need real folders build them in a
 * TempHome.
 */
#include "Paths.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Paths, ResolvesExistingNamesWhateverTheirCase) {
    TempHome home;
    QDir(home.Path()).mkpath(QStringLiteral("Quorvane/Z6/languages"));
    QFile f(home.File(QStringLiteral("Quorvane/Z6/Options.ini")));
    f.open(QIODevice::WriteOnly);
    f.close();
    const QString base = home.Path();
    // Backslashes count as separators, and each existing part takes its spelling on disk:
    // "quorvane\z6\OPTIONS.INI" becomes "Quorvane/Z6/Options.ini".
    EXPECT_EQ(ResolvePath(base, QStringLiteral("quorvane\\z6\\OPTIONS.INI")),
              base + "/Quorvane/Z6/Options.ini");
    EXPECT_EQ(ResolvePath(base, QStringLiteral("QUORVANE/Z6/Languages/")), base + "/Quorvane/Z6/languages/");
    // A name that does not exist keeps its spelling, below the resolved folders.
    EXPECT_EQ(ResolvePath(base, QStringLiteral("quorvane/z6/New.txt")), base + "/Quorvane/Z6/New.txt");
    // A base ending in '/' gets no doubled separator.
    EXPECT_EQ(ResolvePath(base + "/", QStringLiteral("x/y")), base + "/x/y");
}

TEST(Paths, ProfileIsHomeAndMissingHomeIsAnError) {
    TempHome home;
    EXPECT_EQ(ProfileFolder(), home.Path());
    const QByteArray saved = qgetenv("HOME");
    // HOME is put back afterwards so that later tests still find it.
    qunsetenv("HOME");
    EXPECT_THROW(ProfileFolder(), ProfileMissing);
    qputenv("HOME", saved);
}

TEST(Paths, ProgramFolderEndsWithSeparator) {
    EXPECT_TRUE(ProgramFolder().endsWith(QLatin1Char('/')));
}

TEST(Paths, LibraryNamesTakeThePlatformForm) {
    // The ".dll" suffix becomes ".so" in any case, also after a wildcard; a name without it is
    // left as it is.
    EXPECT_EQ(LibraryFileName(QStringLiteral("device1.dll")), QStringLiteral("device1.so"));
    EXPECT_EQ(LibraryFileName(QStringLiteral("*.DLL")), QStringLiteral("*.so"));
    EXPECT_EQ(LibraryFileName(QStringLiteral("anatomy")), QStringLiteral("anatomy"));
}
