// The program folder as the build lays it out.
#include "Paths.h"
#include "TempHome.h"

#include <QDirIterator>
#include <QFileInfo>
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
