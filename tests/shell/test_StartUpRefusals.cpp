// A start-up that cannot use the program's database file says what is
// wrong (no access to the file or its folder, a file of another account, no
// room on the disk), names it, and says what the user can do, in the user's
// language; the program then ends, and the file stays as it was.
#include "DatabaseFailure.h"
#include "FileModesHold.h"
#include "FileRefusalText.h"
#include "FullDisk.h"
#include "MainUnit.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"
#include "StartedProgram.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = FileRefusal::Kind;

constexpr uid_t Nobody = 65534;

// Runs the program; should it start after all, its window is closed, so the
// test fails and does not wait.
int runProgramThatShouldNotStart() {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (Form1 && Form1->isVisible())
            Form1->close();
    });
    closer.start(50);
    return RunProgram();
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

void giveToNobody(const QString& path) {
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0) << std::strerror(errno);
}

FileRefusal expected(Kind kind, const QString& at, bool folder, const QString& owner = QString()) {
    FileRefusal refusal;
    refusal.kind = kind;
    refusal.at = at;
    refusal.folder = folder;
    refusal.owner = owner;
    return refusal;
}

struct Refused {
    const char* name;
    // Makes the database file `base` in `folder` unusable; returns what the
    // user is to be told is wrong.
    std::function<FileRefusal(const QString& base, const QString& folder)> refuse;
    QStringList said; // what the message must say, beside the file's name
    bool needsRoot;   // another account's file can only be made by root
};

const Refused Refusals[] = {
    {"ModeNone",
     [](const QString& base, const QString&) {
         setMode(base, 0);
         return expected(Kind::ModeShut, base, false);
     },
     {"This user may neither read nor write the file", "chmod u+rw"},
     false},
    {"OwnedByAnotherAccount",
     [](const QString& base, const QString&) {
         giveToNobody(base);
         setMode(base, 0600);
         return expected(Kind::OtherOwner, base, false, QStringLiteral("nobody"));
     },
     {"belongs to the account nobody", "sudo chown "},
     true},
    {"OwnedByAnotherAccountWhoLetsItBeRead",
     [](const QString& base, const QString&) {
         giveToNobody(base);
         setMode(base, 0644);
         return expected(Kind::OtherOwner, base, false, QStringLiteral("nobody"));
     },
     {"belongs to the account nobody", "sudo chown "},
     true},
    {"FolderModeNone",
     [](const QString&, const QString& folder) {
         setMode(folder, 0);
         return expected(Kind::FolderShut, folder, true);
     },
     {"This user may not open or write the folder", "chmod u+rwx"},
     false},
    {"FolderOfAnotherAccount",
     [](const QString&, const QString& folder) {
         giveToNobody(folder);
         setMode(folder, 0700);
         return expected(Kind::OtherOwner, folder, true, QStringLiteral("nobody"));
     },
     {"The folder", "belongs to the account nobody", "sudo chown "},
     true},
};

} // namespace

class RefusedDatabaseTest : public testing::TestWithParam<Refused> {};

TEST_P(RefusedDatabaseTest, IsSaidWithWhatToDoAndTheProgramEndsLeavingItAsItWas) {
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another account";
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    const QString folder = QFileInfo(base).path();
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    SeedUserData();
    const QByteArray bytes = ReadFile(base);
    const FileRefusal refusal = GetParam().refuse(base, folder);

    testing::internal::CaptureStderr();
    int status = 0;
    QString named; // the database file as the program names it
    {
        FileModesHold modes;
        status = runProgramThatShouldNotStart();
        named = UserDataFile(QStringLiteral("BASE.FDB"));
    }
    testing::internal::GetCapturedStderr();
    setMode(folder, 0700);
    EXPECT_NE(status, 0);
    EXPECT_EQ(Form1, nullptr) << "the program went on";
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_EQ(text, DatabaseRefusedText(refusal, named)) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(refusal.at))) << text.toStdString();
    for (const QString& words : GetParam().said)
        EXPECT_TRUE(text.contains(words)) << words.toStdString() << " | " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("was left as it was"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("start the program again"))) << text.toStdString();
    // Neither a file that cannot be read nor one of another account is one
    // that is merely read-only, nor a connection problem.
    EXPECT_FALSE(text.contains(QStringLiteral("read-only"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("connection prefix"))) << text.toStdString();
    EXPECT_TRUE(ReadFile(base) == bytes) << "the database file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDatabaseTest, testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct UnreadSettings {
    const char* name;
    // Shuts the settings file `options` to the user; returns what the user
    // is to be told is wrong.
    std::function<FileRefusal(const QString& options)> shut;
    QStringList said; // what the message must say, beside the file's name
    bool needsRoot;
};

const UnreadSettings UnreadSettingsCases[] = {
    {"ModeNone",
     [](const QString& options) {
         setMode(options, 0);
         return expected(Kind::ModeShut, options, false);
     },
     {"This user may neither read nor write the file", "chmod u+rw"},
     false},
    {"WriteOnly",
     [](const QString& options) {
         setMode(options, 0200);
         return expected(Kind::ModeShut, options, false);
     },
     {"This user may neither read nor write the file", "chmod u+rw"},
     false},
    {"OwnedByAnotherAccount",
     [](const QString& options) {
         giveToNobody(options);
         setMode(options, 0600);
         return expected(Kind::OtherOwner, options, false, QStringLiteral("nobody"));
     },
     {"belongs to the account nobody", "sudo chown "},
     true},
};

struct FileState {
    QByteArray bytes;
    struct stat info {};
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && info.st_ino == other.info.st_ino &&
               info.st_mode == other.info.st_mode && info.st_uid == other.info.st_uid &&
               info.st_mtim.tv_sec == other.info.st_mtim.tv_sec &&
               info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec;
    }
};

FileState stateOf(const QString& path) {
    FileState state{ReadFile(path)};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &state.info), 0);
    return state;
}

} // namespace

class UnreadSettingsTest : public testing::TestWithParam<UnreadSettings> {};

// Settings that cannot be read hold the password and the way to the
// database: the program does not start without them, asks for no password,
// and leaves the file as it was, saying which file and what to do.
TEST_P(UnreadSettingsTest, EndTheStartUpLeavingTheFileAsItWas) {
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another account";
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    SeedUserData();
    const QString options = UserDataFile(QStringLiteral("Options.ini"));
    WriteFile(options, "[password]\ndo=1\n[settings]\nConnectionPrefix=localhost:\n");
    const QByteArray database = ReadFile(base);
    const FileRefusal refusal = GetParam().shut(options);
    const FileState before = stateOf(options);

    testing::internal::CaptureStderr();
    int status = 0;
    {
        FileModesHold modes;
        status = runProgramThatShouldNotStart();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_EQ(Form1, nullptr) << "the program went on";
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_EQ(text, SettingsRefusedText(refusal, options)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("settings file ") + QDir::toNativeSeparators(options)))
        << text.toStdString();
    for (const QString& words : GetParam().said)
        EXPECT_TRUE(text.contains(words)) << words.toStdString() << " | " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("was left as it was"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(", and start the program again."))) << text.toStdString();
    EXPECT_TRUE(stateOf(options) == before) << "the settings file was changed";
    EXPECT_EQ(QDir(QFileInfo(options).path())
                  .entryList({QStringLiteral("Options.ini*")}, QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Options.ini")}));
    EXPECT_TRUE(ReadFile(base) == database) << "the database file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadSettingsTest, testing::ValuesIn(UnreadSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The user who chose Russian reads it in Russian, with the file's name and
// the command that gives the access back.
TEST(StartUpRefusals, ADatabaseTheUserMayNotOpenIsSaidInTheUsersLanguage) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    SeedUserData();
    WriteFile(UserDataFile(QStringLiteral("Options.ini")), "[language]\nvalue=Russian\n");
    setMode(base, 0);

    testing::internal::CaptureStderr();
    {
        FileModesHold modes;
        EXPECT_NE(runProgramThatShouldNotStart(), 0);
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Этому пользователю не разрешено ни читать файл ") +
                                QDir::toNativeSeparators(base)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("chmod u+rw \"") + QDir::toNativeSeparators(base) + u'"'))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("и запустите программу снова."))) << text.toStdString();
    SetCurrentLanguage(QString());
}

// The first start on a full disk: the database cannot be made from the
// program's copy. That is said, not a connection problem, and nothing is
// left half made.
TEST(StartUpRefusals, AFirstStartOnAFullDiskSaysTheDatabaseCouldNotBeMadeForWantOfRoom) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString folder = home.File(QStringLiteral("Quorvane/Z6"));
    testing::internal::CaptureStderr();
    int status = 0;
    {
        FullDisk full;
        status = runProgramThatShouldNotStart();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_EQ(Form1, nullptr);
    const QString base = folder + QStringLiteral("/BASE.fdb");
    // The probe library could not be copied either, and is said first.
    ASSERT_EQ(dialogs.shown.size(), 2) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("device1.so")))
        << dialogs.shown[0].text.toStdString();
    const QString text = dialogs.shown[1].text;
    EXPECT_EQ(text, DatabaseRefusedText(expected(Kind::NoRoom, folder, true), base, true))
        << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("There is no room left on the disk of the folder ") +
                                QDir::toNativeSeparators(folder)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be made"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Free some space on that disk"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("BASE.fdb*")}, QDir::Files | QDir::Hidden).isEmpty());

    // Once there is room, the next start makes it and opens it.
    CreateForms();
    EXPECT_TRUE(ShowMainForm()) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(base).isFile());
    if (Form1)
        Form1->close();
    DestroyForms();
}

// No room for the engine's lock files: the start-up is refused before the
// engine is asked, and the user reads why, with the folder's name, not a
// connection problem.
TEST(StartUpRefusals, AFullDiskUnderTheEngineLockFolderIsSaidAndNoDatabaseIsOpened) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount a disk of a chosen size";
    QTemporaryDir place(QDir::tempPath() + QStringLiteral("/engine-full-XXXXXX"));
    const QByteArray at = QFile::encodeName(place.path());
    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", 0, "size=256k,mode=0700"), 0) << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    const QString lock = place.filePath(QStringLiteral("lock"));
    ASSERT_TRUE(QDir().mkpath(lock));
    const QByteArray ownLock = qgetenv("FIREBIRD_LOCK");
    struct PutBack {
        QByteArray lock;
        ~PutBack() { qputenv("FIREBIRD_LOCK", lock); }
    } putBack{ownLock};

    for (const char* language : {"English", "Russian"}) {
        TempHome home;
        ScriptedDialogs dialogs;
        const QString base = UserDatabasePath(home);
        ASSERT_EQ(CreateProgramDatabase(base), QString());
        SeedUserData();
        WriteFile(UserDataFile(QStringLiteral("Options.ini")),
                  QByteArray("[language]\nvalue=") + language + '\n');
        const QByteArray bytes = ReadFile(base);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        testing::internal::CaptureStderr();
        EXPECT_NE(runProgramThatShouldNotStart(), 0) << language;
        testing::internal::GetCapturedStderr();
        qputenv("FIREBIRD_LOCK", ownLock);
        EXPECT_EQ(Form1, nullptr) << language;
        ASSERT_EQ(dialogs.shown.size(), 1) << language << ": " << dialogs.Texts().join(u'|').toStdString();
        const QString text = dialogs.shown[0].text;
        SetCurrentLanguage(QLatin1String(language));
        EXPECT_EQ(text, NoRoomForEngineFilesText(lock)) << text.toStdString();
        SetCurrentLanguage(QString());
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(lock))) << text.toStdString();
        EXPECT_TRUE(ReadFile(base) == bytes) << language;
        EXPECT_TRUE(QDir(lock).isEmpty()) << language << ": the engine put its files there";
    }
    const QString english = NoRoomForEngineFilesText(lock);
    EXPECT_TRUE(english.startsWith(QStringLiteral("There is no room left on the disk of the folder ")))
        << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Free some space on that disk and start the program again.")))
        << english.toStdString();
}

// A database on a disk mounted read-only: no mode or owner is to blame, and
// the user is not sent to change one.
TEST(StartUpRefusals, ADatabaseOnADiskMountedReadOnlyIsSaidAsSuch) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount a disk";
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    const QString folder = QFileInfo(base).path();
    const QByteArray at = QFile::encodeName(folder);
    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", 0, "size=16m,mode=0700"), 0) << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    SeedUserData();
    const QByteArray bytes = ReadFile(base);
    ASSERT_EQ(mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16m,mode=0700"), 0)
        << std::strerror(errno);

    testing::internal::CaptureStderr();
    EXPECT_NE(runProgramThatShouldNotStart(), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Form1, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_EQ(text, DatabaseRefusedText(expected(Kind::ReadOnlyDisk, base, false), base))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("is mounted read-only"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mount the disk for writing, and start the program again.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("chmod"))) << text.toStdString();
    EXPECT_TRUE(ReadFile(base) == bytes);
}

namespace {

// Releases a start-up that waits in open(2) on the named pipe `fifo` for a
// writer, should it still wait after a generous while: the test then fails
// instead of hanging.
class PipeRelease {
public:
    explicit PipeRelease(const QString& fifo) : fifo_(QFile::encodeName(fifo)) {
        watch_ = std::thread([this] {
            for (int step = 0; step < 600 && !done_; ++step)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            while (!done_) {
                hung_ = true;
                const int fd = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~PipeRelease() { Done(); }
    // The start-up is over; whether it had to be released.
    bool Done() {
        done_ = true;
        if (watch_.joinable())
            watch_.join();
        return hung_;
    }

private:
    QByteArray fifo_;
    std::atomic<bool> done_ = false, hung_ = false;
    std::thread watch_;
};

struct NotAFile {
    const char* name;
    const char* place; // below the home folder
    // Puts something other than a regular file at `path`; returns what it is.
    std::function<FileNode(const QString& path)> make;
};

FileNode makePipe(const QString& path) {
    QFile::remove(path);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
    return FileNode::NamedPipe;
}

const NotAFile NotAFiles[] = {
    {"PipeAtTheDatabase", "Quorvane/Z6/BASE.fdb", makePipe},
    {"PipeAtTheSettings", "Quorvane/Z6/Options.ini", makePipe},
    {"LinkToADeviceAtTheDatabase", "Quorvane/Z6/BASE.fdb",
     [](const QString& path) {
         QFile::remove(path);
         EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         return FileNode::Device;
     }},
    {"FolderAtTheDatabase", "Quorvane/Z6/BASE.fdb",
     [](const QString& path) {
         QFile::remove(path);
         EXPECT_TRUE(QDir().mkpath(path));
         return FileNode::Folder;
     }},
};

} // namespace

class NotAFileTest : public testing::TestWithParam<NotAFile> {};

// What is not a regular file where the database or the settings must be is
// refused at once, unopened, and said for what it is in the user's
// language; the program does not start, and nothing is made in its place.
TEST_P(NotAFileTest, IsRefusedAtOnceAndNamedForWhatItIs) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        TempHome home;
        ScriptedDialogs dialogs;
        const QString base = UserDatabasePath(home);
        ASSERT_EQ(CreateProgramDatabase(base), QString());
        SeedUserData();
        const QString options = UserDataFile(QStringLiteral("Options.ini"));
        WriteFile(options, QByteArray("[language]\nvalue=") + language + '\n');
        const QString at = home.File(QLatin1String(GetParam().place));
        const FileNode node = GetParam().make(at);
        if (at != options)
            SetCurrentLanguage(QLatin1String(language));

        testing::internal::CaptureStderr();
        int status = 0;
        bool released = false;
        {
            PipeRelease release(at);
            status = runProgramThatShouldNotStart();
            released = release.Done();
        }
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(released) << "the start-up waited for a writer of the pipe";
        EXPECT_NE(status, 0);
        EXPECT_EQ(Form1, nullptr) << "the program went on";
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
        const QString text = dialogs.shown[0].text;
        // The settings are not read, so the message is in the language the
        // program starts in; the database's in the user's.
        SetCurrentLanguage(at == options ? QString() : QLatin1String(language));
        FileRefusal refusal = expected(Kind::NotAFile, at, false);
        refusal.node = node;
        EXPECT_EQ(text, at == options ? SettingsRefusedText(refusal, at) : DatabaseRefusedText(refusal, at))
            << text.toStdString();
        EXPECT_TRUE(text.startsWith(NotAFileText(at, node))) << text.toStdString();
        SetCurrentLanguage(QString());
        EXPECT_EQ(NodeAt(at), node) << "something was made in its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFileTest, testing::ValuesIn(NotAFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The words for each kind of thing, in both languages.
TEST(StartUpRefusals, WhatIsNotAFileIsNamedInTheUsersLanguage) {
    const struct {
        FileNode node;
        const char* english;
        const char* russian;
    } cases[] = {
        {FileNode::NamedPipe, "/x/BASE.fdb is a named pipe, not a file.",
         "/x/BASE.fdb — это именованный канал, а не файл."},
        {FileNode::Device, "/x/BASE.fdb is a device, not a file.", "/x/BASE.fdb — это устройство, а не файл."},
        {FileNode::Folder, "/x/BASE.fdb is a folder, not a file.", "/x/BASE.fdb — это папка, а не файл."},
        {FileNode::Socket, "/x/BASE.fdb is a socket, not a file.", "/x/BASE.fdb — это сокет, а не файл."},
    };
    TempHome home;
    SeedUserData();
    for (const auto& c : cases) {
        EXPECT_EQ(NotAFileText(QStringLiteral("/x/BASE.fdb"), c.node), QString::fromUtf8(c.english));
        SetCurrentLanguage(QStringLiteral("Russian"));
        EXPECT_EQ(NotAFileText(QStringLiteral("/x/BASE.fdb"), c.node), QString::fromUtf8(c.russian));
        SetCurrentLanguage(QString());
    }
}

// A named pipe where the shared client base should be is said once, for
// what it is, and the program starts and works with its own clients.
TEST(StartUpRefusals, APipeAtTheSharedBaseIsSaidAndTheProgramStarts) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    SeedUserData();
    const QString shared = home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb"));
    QDir().mkpath(QFileInfo(shared).path());
    makePipe(shared);
    testing::internal::CaptureStderr();
    bool released = false;
    int status = 1;
    {
        PipeRelease release(shared);
        status = runProgramThatShouldNotStart();
        released = release.Done();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(released) << "the start-up waited for a writer of the pipe";
    EXPECT_EQ(status, 0) << "the program did not start";
    FileRefusal refusal = expected(Kind::NotAFile, shared, false);
    refusal.node = FileNode::NamedPipe;
    EXPECT_TRUE(dialogs.Texts().contains(SharedBaseRefusedText(refusal, shared)))
        << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(NodeAt(shared), FileNode::NamedPipe);
}

// A home folder whose path holds ':' cannot be handed to the database
// client as a path; that is what the user reads, in the user's language,
// not a connection problem.
TEST(StartUpRefusals, AHomeWhosePathHoldsAColonIsSaidAsSuch) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        TempHome outer;
        const QString colon = outer.File(QStringLiteral("work:2024"));
        ASSERT_TRUE(QDir().mkpath(colon));
        const QByteArray outerHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(colon));
        ScriptedDialogs dialogs;
        const QString base = colon + QStringLiteral("/Quorvane/Z6/BASE.fdb");
        QDir().mkpath(QFileInfo(base).path());
        ASSERT_EQ(CreateProgramDatabase(base), QString());
        SeedUserData();
        WriteFile(UserDataFile(QStringLiteral("Options.ini")), QByteArray("[language]\nvalue=") + language + '\n');
        const QByteArray bytes = ReadFile(base);
        testing::internal::CaptureStderr();
        const int status = runProgramThatShouldNotStart();
        testing::internal::GetCapturedStderr();
        // The language files are the user's, below the home folder.
        SetCurrentLanguage(QLatin1String(language));
        const QString expectedText = RouteRefusedText(ERouteRefused(base, {RouteFault::Kind::ColonInPath}));
        SetCurrentLanguage(QString());
        qputenv("HOME", outerHome);
        EXPECT_NE(status, 0);
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
        const QString text = dialogs.shown[0].text;
        EXPECT_EQ(text, expectedText) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(base))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("connection prefix"))) << text.toStdString();
        EXPECT_TRUE(ReadFile(base) == bytes);
    }
    TempHome home;
    SeedUserData();
    const QString english = RouteRefusedText(ERouteRefused(QStringLiteral("/a:b/BASE.fdb"), {RouteFault::Kind::ColonInPath}));
    EXPECT_TRUE(english.startsWith(QStringLiteral("The path of the database file /a:b/BASE.fdb holds a ':'")))
        << english.toStdString();
    SetCurrentLanguage(QStringLiteral("Russian"));
    const QString russian = RouteRefusedText(ERouteRefused(QStringLiteral("/a:b/BASE.fdb"), {RouteFault::Kind::ColonInPath}));
    SetCurrentLanguage(QString());
    EXPECT_TRUE(russian.startsWith(QStringLiteral("Путь к файлу базы данных /a:b/BASE.fdb содержит «:»")))
        << russian.toStdString();
}
