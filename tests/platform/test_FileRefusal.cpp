// Why a file or folder the program needs is refused, told apart as the user
// mends each. Run as root, the checks run without root's power to pass over
// modes and owners (FileModesHold), as any other account's would.
#include "FileModesHold.h"
#include "FileRefusal.h"
#include "FileReplace.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = FileRefusal::Kind;

constexpr uid_t Nobody = 65534;

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

struct FileCase {
    const char* name;
    // Prepares `file` (in the folder `folder`, both the user's, mode 0600
    // and 0700) and returns what the check is to find: the kind and the
    // file or folder at fault.
    std::function<std::pair<Kind, QString>(const QString& file, const QString& folder)> make;
    const char* owner = ""; // the account named for OtherOwner
};

const FileCase FileCases[] = {
    {"ReadAndWritable",
     [](const QString& file, const QString&) {
         return std::pair{Kind::None, file};
     }},
    {"Missing",
     [](const QString& file, const QString&) {
         QFile::remove(file);
         return std::pair{Kind::Missing, file};
     }},
    {"ModeNone",
     [](const QString& file, const QString&) {
         setMode(file, 0);
         return std::pair{Kind::ModeShut, file};
     }},
    {"ModeWriteOnly",
     [](const QString& file, const QString&) {
         setMode(file, 0200);
         return std::pair{Kind::ModeShut, file};
     }},
    {"ModeReadOnly",
     [](const QString& file, const QString&) {
         setMode(file, 0400);
         return std::pair{Kind::ReadOnlyMode, file};
     }},
    {"FolderModeNone",
     [](const QString&, const QString& folder) {
         setMode(folder, 0);
         return std::pair{Kind::FolderShut, folder};
     }},
    {"FolderOfAnotherAccount",
     [](const QString&, const QString& folder) {
         EXPECT_EQ(chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0) << std::strerror(errno);
         return std::pair{Kind::OtherOwner, folder};
     },
     "nobody"},
    {"FileOfAnotherAccount",
     [](const QString& file, const QString&) {
         EXPECT_EQ(chown(QFile::encodeName(file).constData(), Nobody, Nobody), 0) << std::strerror(errno);
         return std::pair{Kind::OtherOwner, file};
     },
     "nobody"},
    {"ReadableFileOfAnotherAccount",
     [](const QString& file, const QString&) {
         EXPECT_EQ(chown(QFile::encodeName(file).constData(), Nobody, Nobody), 0) << std::strerror(errno);
         setMode(file, 0644);
         return std::pair{Kind::OtherOwner, file};
     },
     "nobody"},
    {"AFileInPlaceOfTheFolder",
     [](const QString&, const QString& folder) {
         QDir(folder).removeRecursively();
         WriteFile(folder, "a file");
         return std::pair{Kind::NotAFolder, folder};
     }},
};

} // namespace

class FileRefusalTest : public testing::TestWithParam<FileCase> {};

TEST_P(FileRefusalTest, NamesWhatIsWrongAndWhere) {
    if (geteuid() != 0 && *GetParam().owner)
        GTEST_SKIP() << "only root can hand a file to another account";
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("Z6"));
    const QString file = WriteFile(folder + QStringLiteral("/BASE.fdb"), "a database");
    setMode(folder, 0700);
    setMode(file, 0600);
    const auto [kind, at] = GetParam().make(file, folder);

    FileRefusal refusal;
    {
        FileModesHold modes;
        refusal = WhyFileRefused(file);
    }
    setMode(folder, 0700);
    EXPECT_EQ(refusal.kind, kind);
    if (kind != Kind::None) {
        EXPECT_EQ(refusal.at, at);
        EXPECT_EQ(refusal.folder, at == folder);
    }
    EXPECT_EQ(refusal.owner, QLatin1String(GetParam().owner));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRefusalTest, testing::ValuesIn(FileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder a write failed in: the reason the write gave, else what keeps
// this user from the folder or the nearest one that is there.
TEST(FileRefusal, AFolderAWriteFailedInIsToldByTheReasonAndItsModeOrOwner) {
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("Uniform Base"));
    ASSERT_TRUE(QDir().mkpath(folder));
    setMode(folder, 0700);
    using Check = std::pair<Kind, QString>;
    const auto check = [](const QString& at, const QString& reason) {
        FileModesHold modes;
        const FileRefusal refusal = WhyFolderRefused(at, reason);
        return Check{refusal.kind, refusal.at};
    };

    EXPECT_EQ(check(folder, SystemErrorText(ENOSPC)), (Check{Kind::NoRoom, folder}));
    EXPECT_EQ(check(folder, SystemErrorText(EDQUOT)), (Check{Kind::NoRoom, folder}));
    EXPECT_EQ(check(folder, SystemErrorText(EROFS)), (Check{Kind::ReadOnlyDisk, folder}));
    EXPECT_EQ(check(folder, SystemErrorText(EIO)), (Check{Kind::Other, folder}));
    setMode(folder, 0);
    EXPECT_EQ(check(folder, SystemErrorText(EACCES)), (Check{Kind::FolderShut, folder}));
    // One to be made below a folder the user may not write: that folder.
    setMode(folder, 0500);
    EXPECT_EQ(check(folder + QStringLiteral("/new/deeper"), QString()), (Check{Kind::FolderShut, folder}));
    setMode(folder, 0700);
    // A file where a folder on the way should be.
    WriteFile(folder + QStringLiteral("/blocker"), "a file");
    EXPECT_EQ(check(folder + QStringLiteral("/blocker/new"), QString()),
              (Check{Kind::NotAFolder, folder + QStringLiteral("/blocker")}));
}

// A database on a disk mounted read-only: no mode or owner the user could
// change keeps it from being written.
TEST(FileRefusal, AFileOnADiskMountedReadOnlyIsToldAsSuch) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount a disk";
    QTemporaryDir place;
    const QByteArray at = QFile::encodeName(place.path());
    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", 0, "size=1m,mode=0700"), 0) << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    const QString file = WriteFile(place.filePath(QStringLiteral("BASE.fdb")), "a database");
    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m,mode=0700"), 0)
        << std::strerror(errno);
    FileModesHold modes;
    const FileRefusal refusal = WhyFileRefused(file);
    EXPECT_EQ(refusal.kind, Kind::ReadOnlyDisk);
    EXPECT_EQ(refusal.at, file);
}
