#include "Database.h"
#include "EngineFileClaim.h"
#include "EngineFolders.h"
#include "FileReplace.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clears the engine's variables for one test and puts them back afterwards.
class EngineVariables {
public:
    EngineVariables() {
        for (const char* name : Names)
            saved_ << qgetenv(name);
        for (const char* name : Names)
            qunsetenv(name);
    }
    ~EngineVariables() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i].isNull())
                qunsetenv(Names[i]);
            else
                qputenv(Names[i], saved_[i]);
        }
    }

private:
    static constexpr const char* Names[3] = {"FIREBIRD_LOCK", "FIREBIRD_TMP", "XDG_RUNTIME_DIR"};
    QList<QByteArray> saved_;
};

mode_t modeOf(const QString& path) {
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(EngineFolders, TheLockFolderFollowsTheUserIdWhateverHomeOrTheRuntimeFolderSay) {
    TempHome home;
    EngineVariables variables;
    const QString runtime = home.File(QStringLiteral("run"));
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString desktop = UseOwnEngineFolders();
    const QString desktopTemporary = qEnvironmentVariable("FIREBIRD_TMP");

    // A terminal session of the same account: another home, no runtime folder.
    qunsetenv("FIREBIRD_LOCK");
    qunsetenv("FIREBIRD_TMP");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", QFile::encodeName(home.File(QStringLiteral("other"))));
    const QString terminal = UseOwnEngineFolders();

    const QString place = EngineFolderPlaces().value(0);
    EXPECT_EQ(place, QStringLiteral("/tmp/tavik-firebird-%1").arg(getuid()));
    EXPECT_EQ(desktop, place + QStringLiteral("/lock"));
    EXPECT_EQ(terminal, desktop);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_TMP"), desktopTemporary);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), terminal);
    for (const QString& folder : {place, desktop, desktopTemporary}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_EQ(modeOf(folder), mode_t(0700)) << folder.toStdString();
    }
}

TEST(EngineFolders, AFolderOpenToOthersIsClosedAndALinkElsewhereIsPassedOver) {
    TempHome home;
    EngineVariables variables;
    const QString taken = home.File(QStringLiteral("taken"));
    const QString second = home.File(QStringLiteral("second"));
    QDir().mkpath(home.File(QStringLiteral("elsewhere")));
    // Another account's folder stands in the way as a link: it must not be taken.
    ASSERT_TRUE(QFile::link(home.File(QStringLiteral("elsewhere")), taken));
    QDir().mkpath(second);
    chmod(QFile::encodeName(second).constData(), 0777);

    EXPECT_EQ(UseOwnEngineFolders({taken, second}), second + QStringLiteral("/lock"));
    EXPECT_EQ(modeOf(second), mode_t(0700));
    EXPECT_FALSE(QFileInfo::exists(home.File(QStringLiteral("elsewhere/lock"))));
}

TEST(EngineFolders, FoldersTheUserSetAreKept) {
    TempHome home;
    EngineVariables variables;
    qputenv("FIREBIRD_LOCK", "/somewhere/chosen");
    EXPECT_EQ(UseOwnEngineFolders(), QStringLiteral("/somewhere/chosen"));
}

namespace {

// The program's schema in a fresh file of the test's home.
QString freshBase(const TempHome& home) {
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    EXPECT_EQ(CreateProgramDatabase(path), QString());
    return path;
}

// Runs engine_writer on `path`, adding `count` clients coded `prefix`<n>, in
// an environment of its own; returns the process, started.
std::unique_ptr<QProcess> startWriter(const QString& path, const QString& prefix, int count,
                                      const QProcessEnvironment& environment) {
    auto writer = std::make_unique<QProcess>();
    writer->setProcessEnvironment(environment);
    writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer->start(QStringLiteral(ENGINE_WRITER), {path, prefix, QString::number(count)});
    EXPECT_TRUE(writer->waitForStarted());
    return writer;
}

// A session of this account with its own home and no runtime or lock folder set.
QProcessEnvironment sessionWithHome(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"FIREBIRD_LOCK", "FIREBIRD_TMP", "XDG_RUNTIME_DIR"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// "A=300/1, B=300/1": per first letter of the code, the clients and their distinct names.
std::string clientCounts(const QString& path) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    QSqlQuery q = RunStatement(&db,
                               QStringLiteral("SELECT SUBSTRING(CODE_CLIENT FROM 1 FOR 1), COUNT(*), "
                                              "COUNT(DISTINCT NAME) FROM CLIENTS GROUP BY 1 ORDER BY 1"),
                               {}, QString());
    QStringList counts;
    while (q.next())
        counts << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('/') +
                      q.value(2).toString();
    return counts.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(EngineFileClaim, OneLockFolderSharesAFileAndAnotherIsRefusedWhileItIsHeld) {
    TempHome home;
    const QString path = freshBase(home);
    const QString first = home.File(QStringLiteral("lock-a"));
    const QString second = home.File(QStringLiteral("lock-b"));
    QDir().mkpath(first);
    QDir().mkpath(second);

    auto held = EngineFileClaim::Claim(path, first);
    ASSERT_NE(held, nullptr);
    // The same folder, spelled otherwise, is the same lock table.
    EXPECT_NE(EngineFileClaim::Claim(path, first + QStringLiteral("/.")), nullptr);
    try {
        EngineFileClaim::Claim(path, second);
        ADD_FAILURE() << "a file held through another lock folder was claimed";
    } catch (const EDatabaseInUseElsewhere& refused) {
        EXPECT_EQ(refused.Path, path);
    }
    held.reset();
    EXPECT_NE(EngineFileClaim::Claim(path, second), nullptr);
    EXPECT_EQ(EngineFileClaim::Claim(home.File(QStringLiteral("missing.fdb")), first), nullptr);
}

TEST(EngineFileClaim, TwoSessionsWithOtherHomesWritingOneFileLoseNothing) {
    TempHome home;
    const QString path = freshBase(home);
    constexpr int Each = 300;
    auto desktop =
        startWriter(path, QStringLiteral("A"), Each, sessionWithHome(home.File(QStringLiteral("a"))));
    auto terminal =
        startWriter(path, QStringLiteral("B"), Each, sessionWithHome(home.File(QStringLiteral("b"))));
    for (QProcess* writer : {desktop.get(), terminal.get()}) {
        ASSERT_TRUE(writer->waitForFinished(90000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    EXPECT_EQ(clientCounts(path), "A=300/1, B=300/1");
}

TEST(EngineFileClaim, AProcessWithAnotherLockFolderRefusesAFileThisOneHolds) {
    TempHome home;
    const QString path = freshBase(home);
    TIBDatabase held;
    held.DatabaseName = path;
    held.Open();
    QProcessEnvironment foreign = QProcessEnvironment::systemEnvironment();
    foreign.insert(QStringLiteral("FIREBIRD_LOCK"), home.File(QStringLiteral("foreign-lock")));
    auto writer = startWriter(path, QStringLiteral("F"), 1, foreign);
    ASSERT_TRUE(writer->waitForFinished(30000));
    EXPECT_EQ(writer->exitCode(), 3);
    held.Close();
    EXPECT_EQ(clientCounts(path), "");
}

// An account whose lock folder cannot be made (another account's file stands
// where it goes, and the account has no home) does not fall back to the
// shared /tmp/firebird: its engine opens no file and says why.
TEST(EngineFolders, WithoutAFolderOfItsOwnTheEngineRefusesToOpenAFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can run the engine as another account";
    // An id without an account, so without a home folder.
    uid_t uid = 65533;
    while (getpwuid(uid))
        --uid;
    const QString place = QStringLiteral("/tmp/tavik-firebird-%1").arg(uid);
    ASSERT_FALSE(QFileInfo::exists(place)) << place.toStdString();
    WriteFile(place, "not a folder of that account");
    // A database that account may change, in a folder it may enter.
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/engine-folder-XXXXXX"));
    ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString path = shared.filePath(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);

    QProcessEnvironment environment = sessionWithHome(shared.path());
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.setChildProcessModifier([uid] {
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)
            _exit(5);
    });
    writer.start(QStringLiteral(ENGINE_WRITER), {path, QStringLiteral("N"), QStringLiteral("1")});
    ASSERT_TRUE(writer.waitForStarted());
    const bool finished = writer.waitForFinished(60000);
    QFile::remove(place);
    ASSERT_TRUE(finished);
    const QString said = QString::fromLocal8Bit(writer.readAllStandardError());
    EXPECT_EQ(writer.exitCode(), 4) << said.toStdString();
    EXPECT_TRUE(said.contains(place)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("/tmp/firebird is not used"))) << said.toStdString();
    EXPECT_EQ(clientCounts(path), "");
}

// The engine's lock folder on a disk without room left: the program's
// process refuses to open a database, saying there is no room, instead of
// the engine ending it with a bus error when it writes to its lock table;
// once the disk has room the same process writes its rows. A lock folder
// not made yet is judged by the disk the engine will make it on.
struct FullLockDiskCase {
    const char* name;
    const char* lock; // the lock folder below the full disk
    bool made;        // the folder is there before the engine starts
};

class FullLockDiskTest : public testing::TestWithParam<FullLockDiskCase> {};

TEST_P(FullLockDiskTest, AFullDiskUnderTheLockFolderIsRefusedNotCrashedInto) {
    const FullLockDiskCase& c = GetParam();
    QTemporaryDir place(QDir::tempPath() + QStringLiteral("/engine-full-XXXXXX"));
    const QByteArray at = QFile::encodeName(place.path());
    if (mount("tmpfs", at.constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        GTEST_SKIP() << "no file system of a chosen size can be mounted here: " << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    const QString lock = place.filePath(QLatin1String(c.lock));
    const QString temporary = place.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    if (c.made) {
        ASSERT_TRUE(QDir().mkpath(lock));
        ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0700), 0);
    }
    const QString filler = place.filePath(QStringLiteral("filler"));
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
    }
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    environment.insert(QStringLiteral("FIREBIRD_TMP"), temporary);
    const auto write = [&](QString* said) {
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(ENGINE_WRITER), {path, QStringLiteral("F"), QStringLiteral("3")});
        EXPECT_TRUE(writer.waitForStarted());
        EXPECT_TRUE(writer.waitForFinished(60000));
        *said = QString::fromLocal8Bit(writer.readAllStandardError());
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit) << "the engine ended the process";
        return writer.exitCode();
    };

    QString said;
    EXPECT_EQ(write(&said), 2) << said.toStdString();
    EXPECT_TRUE(said.contains(SystemErrorText(ENOSPC))) << said.toStdString();
    EXPECT_EQ(clientCounts(path), "");

    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT, "size=64m,mode=0700"), 0)
        << std::strerror(errno);
    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_EQ(write(&said), 0) << said.toStdString();
    EXPECT_EQ(clientCounts(path), "F=3/1");
}

INSTANTIATE_TEST_SUITE_P(EngineFolders, FullLockDiskTest,
                         testing::Values(FullLockDiskCase{"TheFolderIsThere", "lock", true},
                                         FullLockDiskCase{"TheFolderIsNotMadeYet", "lock", false}),
                         [](const auto& info) { return std::string(info.param.name); });
