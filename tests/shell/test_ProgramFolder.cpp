// The program folder as the build lays it out, and the installed tree's
// desktop entry.
#include "Paths.h"
#include "TempHome.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

// Another user runs the built program too: every seed it copies from here,
// the databases the build made included, is readable by all, as installed.
TEST(ProgramFolder, SeedsAreReadableByEveryUser) {
    int files = 0;
    for (const char* folder : {"Z6", "defUniformDB"}) {
        const QString root = ProgramFolder() + QLatin1String(folder);
        ASSERT_EQ(modeOf(root), 0755u) << folder;
        QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            const bool folderEntry = QFileInfo(path).isDir();
            EXPECT_EQ(modeOf(path), folderEntry ? 0755u : 0644u) << path.toStdString();
            files += folderEntry ? 0 : 1;
        }
    }
    EXPECT_GT(files, 3);
    for (const char* seed : {"Z6/BASE.fdb", "defUniformDB/Uniform.fdb", "Z6/Options.ini"})
        EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + QLatin1String(seed))) << seed;
}

TEST(ProgramFolder, TheInstallGivesTheDesktopAMenuEntryWithTheIcon) {
    QTemporaryDir prefix;
    QProcess install;
    install.start(QStringLiteral(TAVIK_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(TAVIK_BUILD_DIR), QStringLiteral("--prefix"),
                   prefix.path(), QStringLiteral("--component"), QStringLiteral("desktop")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QByteArray entry = ReadFile(prefix.filePath(QStringLiteral("share/applications/tavik.desktop")));
    ASSERT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    const QString program = prefix.filePath(QStringLiteral(TAVIK_INSTALL_DIR "/Tavik"));
    for (const QByteArray& line :
         {QByteArray("Type=Application"), QByteArray("Name=Tavik"), QByteArray("Icon=tavik"),
          QByteArray("Terminal=false"), "Exec=\"" + QFile::encodeName(program) + '"'})
        EXPECT_TRUE(entry.split('\n').contains(line)) << line.toStdString() << "\n" << entry.toStdString();
    EXPECT_FALSE(entry.contains('@')) << "every placeholder is filled";

    const QByteArray icon =
        ReadFile(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/tavik.svg")));
    EXPECT_TRUE(icon.contains("<svg")) << "the icon the entry names";
    const QByteArray rule =
        ReadFile(prefix.filePath(QStringLiteral("share/tavik/udev/60-tavik-probe.rules")));
    EXPECT_TRUE(rule.contains("/etc/udev/rules.d/")) << "the rule says where it goes";
}
