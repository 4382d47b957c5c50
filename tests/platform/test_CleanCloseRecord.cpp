// A database file this program closed cleanly is not read page by page at
// the next start while it stands exactly as it was left; whatever else may
// have happened to it (a crash while open, a write since, another copy still
// holding it, a record another account could have written or one not as
// the program writes it) leaves the full check to run.
// The page check opens the file; a file it trusts is only looked at (stat).
// So whether the check ran is seen from outside, by the file's openings.
#include "CleanCloseRecord.h"
#include "Database.h"
#include "DatabasePages.h"
#include "FileIdentity.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether `work` opened the file at `path`: the kernel queues the event
// before the opening returns.
bool opensFile(const QString& path, const std::function<void()>& work) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0);
    work();
    bool opened = false;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            opened = opened || (event->mask & IN_OPEN);
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    return opened;
}

// Whether the check begun at a start reads the file.
bool startReads(const QString& path) {
    return opensFile(path, [&] { EXPECT_EQ(BeginDatabaseFileCheck(path).get().kind, FileFault::None); });
}

// Another process of the program opens the file and closes it cleanly (or
// writes `rows` rows first).
std::unique_ptr<QProcess> startWriter(const QString& path, int rows) {
    auto writer = std::make_unique<QProcess>();
    writer->setProcessChannelMode(QProcess::ForwardedChannels);
    writer->start(QStringLiteral(ENGINE_WRITER), {path, QStringLiteral("W"), QString::number(rows)});
    EXPECT_TRUE(writer->waitForStarted());
    return writer;
}

void closeCleanlyElsewhere(const QString& path) {
    const auto writer = startWriter(path, 0);
    ASSERT_TRUE(writer->waitForFinished(60000));
    ASSERT_EQ(writer->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(writer->exitCode(), 0);
}

class CleanCloseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    const QString folder = home.File(QStringLiteral("Quorvane/Z6"));
    const QString record = folder + QLatin1Char('/') + QLatin1String(CleanCloseRecordName);
};

} // namespace

// Trusted as long as it stands as the last clean close left it, and once: the
// opening takes it off the record. Never closed by the program, grown, or
// replaced by another file: read.
TEST_F(CleanCloseTest, AFileClosedCleanlyIsNotReadUntilItIsOpenedOrChanged) {
    EXPECT_TRUE(startReads(path)) << "never closed by the program";
    ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
    EXPECT_TRUE(ClosedCleanly(path));
    EXPECT_FALSE(startReads(path));
    EXPECT_FALSE(opensFile(path, [&] { RefuseUnusableDatabaseFile(path); })) << "the opening read it";
    EXPECT_TRUE(opensFile(path, [&] { RefuseUnusableDatabaseFile(path); }))
        << "a second opening still trusted the record";

    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        // A file system's clock may not tell two writes apart: the size does.
        {"grown",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             ASSERT_EQ(file.write(QByteArray(8 * 8192, '\0')), 8 * 8192);
         }},
        {"replaced", [&] {
             const QString other = home.File(QStringLiteral("other.fdb"));
             ASSERT_TRUE(QFile::copy(path, other));
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
        ASSERT_FALSE(startReads(path));
        change.change();
        EXPECT_FALSE(ClosedCleanly(path));
        EXPECT_TRUE(opensFile(path, [&] { RefuseUnusableDatabaseFile(path); }));
        EXPECT_TRUE(startReads(path));
    }
}

// A process killed while it writes the file leaves no clean close behind,
// whatever the last one before it recorded.
TEST_F(CleanCloseTest, ACrashWhileOpenLeavesTheFileToBeRead) {
    ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
    ASSERT_FALSE(startReads(path));
    const auto before = FileIdentity::Of(path);
    const auto writer = startWriter(path, 1000000);
    for (int i = 0; i < 6000 && FileIdentity::Of(path) == before; ++i)
        QThread::msleep(10);
    ASSERT_FALSE(FileIdentity::Of(path) == before) << "the writer never wrote";
    writer->kill();
    ASSERT_TRUE(writer->waitForFinished(60000));
    EXPECT_FALSE(ClosedCleanly(path));
    EXPECT_TRUE(startReads(path));
}

// While another process (a second copy of the program, a tool) has the file
// open, the close of this one vouches for nothing: the other may write it
// later. Once this process is the last to close it, its close counts.
TEST_F(CleanCloseTest, AFileAnotherProcessStillHoldsIsNotRecorded) {
    const auto openAndClose = [&] {
        TIBDatabase db;
        db.DatabaseName = path;
        db.Open();
        db.Close();
    };
    openAndClose(); // the engine's configuration of the program, for the tool too
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), path});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT 'holding' FROM RDB$DATABASE;\n");
    QByteArray said;
    for (int i = 0; i < 600 && !said.contains("holding"); ++i)
        if (isql.waitForReadyRead(100))
            said += isql.readAllStandardOutput();
    ASSERT_TRUE(said.contains("holding")) << isql.readAllStandardError().toStdString();
    openAndClose();
    // The tool ends without a word or a write, as a killed copy would.
    isql.kill();
    ASSERT_TRUE(isql.waitForFinished(60000));
    EXPECT_FALSE(ClosedCleanly(path));
    EXPECT_TRUE(startReads(path));
    openAndClose();
    EXPECT_FALSE(startReads(path)) << "this process closed it last";
}

// The record is trusted only where no other account could have written it:
// the record itself, and every folder from the data folder up to the home
// folder, belong to this user and no one else may write them; the record is
// a file of its own, not a link.
TEST_F(CleanCloseTest, ARecordAnotherAccountCouldWriteIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
    ASSERT_FALSE(startReads(path));
    const QString maker = home.File(QStringLiteral("Quorvane"));
    const auto chmodOf = [](const QString& at, mode_t mode) {
        return [at, mode](bool make) {
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(at).constData(), &info), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), make ? (info.st_mode | mode) : (info.st_mode & ~mode)), 0);
        };
    };
    const auto ownerOf = [](const QString& at) {
        return [at](bool make) {
            ASSERT_EQ(::chown(QFile::encodeName(at).constData(), make ? 1 : ::geteuid(), make ? 1 : ::getegid()), 0);
        };
    };
    const struct {
        const char* name;
        bool needsRoot;
        std::function<void(bool make)> state;
    } states[] = {
        {"record writable by all", false, chmodOf(record, S_IWOTH)},
        {"record writable by its group", false, chmodOf(record, S_IWGRP)},
        {"data folder writable by all", false, chmodOf(folder, S_IWOTH)},
        {"maker folder writable by its group", false, chmodOf(maker, S_IWGRP)},
        {"home folder writable by all", false, chmodOf(home.Path(), S_IWOTH)},
        {"record a link to a record elsewhere", false,
         [&](bool make) {
             const QString aside = home.File(QStringLiteral("record-aside"));
             if (!make) {
                 ASSERT_TRUE(QFile::remove(record));
             }
             ASSERT_TRUE(QFile::rename(make ? record : aside, make ? aside : record));
             if (make) {
                 ASSERT_TRUE(QFile::link(aside, record));
             }
         }},
        // Last: without root the rest is skipped.
        {"record of another account", true, ownerOf(record)},
        {"data folder of another account", true, ownerOf(folder)},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        if (state.needsRoot && ::geteuid() != 0)
            GTEST_SKIP() << "only root can hand a file to another account";
        ASSERT_NO_FATAL_FAILURE(state.state(true));
        EXPECT_TRUE(startReads(path));
        ASSERT_NO_FATAL_FAILURE(state.state(false));
        EXPECT_FALSE(startReads(path)) << "the state was not undone";
    }
}

// A record not wholly as the program writes it vouches for nothing, and a
// start neither waits on it nor fails; the next clean close writes it anew.
TEST_F(CleanCloseTest, ARecordNotAsTheProgramWritesItIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
    ASSERT_FALSE(startReads(path));
    const QByteArray sound = ReadFile(record);
    const QList<QByteArray> lines = sound.split('\n');
    ASSERT_EQ(lines.size(), 3) << sound.toStdString();
    const std::pair<const char*, QByteArray> garbage[] = {
        {"empty", QByteArray()},
        {"random bytes", QByteArray::fromHex("8f00a13bc4ff0d0a17e2") + lines[1]},
        {"another heading", "Tavik: database files closed cleanly, 2\n" + lines[1] + '\n'},
        {"no heading", lines[1] + '\n'},
        {"cut short", sound.left(sound.size() - 3)},
        {"a line of garbage after", sound + "12 x 4\n"},
        {"a field signed", lines[0] + "\n+" + lines[1] + '\n'},
    };
    for (const auto& [name, bytes] : garbage) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::remove(record));
        WriteFile(record, bytes);
        ASSERT_EQ(::chmod(QFile::encodeName(record).constData(), 0600), 0);
        EXPECT_TRUE(startReads(path));
    }
    {
        SCOPED_TRACE("a FIFO");
        ASSERT_TRUE(QFile::remove(record));
        ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
        EXPECT_TRUE(startReads(path));
        ASSERT_TRUE(QFile::remove(record));
    }
    WriteFile(record, "garbage");
    ASSERT_NO_FATAL_FAILURE(closeCleanlyElsewhere(path));
    EXPECT_FALSE(startReads(path)) << "the clean close did not write the record anew";
}
