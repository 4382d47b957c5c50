#include "DatabaseFailure.h"
#include "FileModesHold.h"
#include "FileReplace.h"
#include "FullDisk.h"
#include "MainUnit.h"
#include "Paths.h"
#include "ScriptedDialogs.h"
#include "SinhronizeUnit.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// A shipped program folder with one file of every kind the seeding copies.
class SeedingTest : public testing::Test {
protected:
    void SetUp() override {
        qputenv("TAVIK_PROGRAM_DIR", QFile::encodeName(program.path()));
        for (const char* f : {"Z6/Options.ini", "Z6/BASE.fdb", "Z6/Remember.ini", "Z6/Print.html",
                              "Z6/Result.js", "Z6/print-copy.html", "Z6/languages/English.lang",
                              "Z6/languages/Pt.Br.lang", "Z6/print_pict/logo.bmp", "Z6/Data/Table1.dat",
                              "DeviceData/device1.so", "DeviceData/Dravel.so"})
            WriteFile(program.filePath(QLatin1String(f)), QByteArray("shipped ") + f);
    }
    void TearDown() override { qunsetenv("TAVIK_PROGRAM_DIR"); }

    QString data(const char* name) const {
        return home.File(QStringLiteral("Quorvane/Z6/") + QLatin1String(name));
    }

    QTemporaryDir program;
    TempHome home;
};

TEST_F(SeedingTest, FirstStartCopiesEverything) {
    EXPECT_EQ(SeedUserData(), home.File(QStringLiteral("Quorvane")));
    for (const char* f :
         {"Options.ini", "BASE.fdb", "Remember.ini", "Print.html", "Result.js", "print-copy.html",
          "languages/English.lang", "languages/Pt.Br.lang", "print_pict/logo.bmp", "Data/Table1.dat"})
        EXPECT_EQ(ReadFile(data(f)), QByteArray("shipped Z6/") + f) << f;
    EXPECT_EQ(ReadFile(home.File(QStringLiteral("Quorvane/Data/device1.so"))),
              QByteArray("shipped DeviceData/device1.so"));
    EXPECT_TRUE(QFileInfo::exists(home.File(QStringLiteral("Quorvane/Data/Dravel.so"))));
}

TEST_F(SeedingTest, UserFilesSurviveAndDeletedOnesComeBack) {
    SeedUserData();
    WriteFile(data("Options.ini"), "edited");
    WriteFile(data("Data/Table1.dat"), "mine");
    QFile::remove(data("BASE.fdb"));
    SeedUserData();
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("edited"));
    EXPECT_EQ(ReadFile(data("Data/Table1.dat")), QByteArray("mine"));
    EXPECT_EQ(ReadFile(data("BASE.fdb")), QByteArray("shipped Z6/BASE.fdb"));
}

TEST_F(SeedingTest, AFileSpeltOtherwiseIsTheSameFile) {
    WriteFile(data("OPTIONS.INI"), "edited");
    SeedUserData();
    EXPECT_FALSE(QFileInfo::exists(data("Options.ini")));
    EXPECT_EQ(UserDataFile(QStringLiteral("Options.ini")), data("OPTIONS.INI"));
    EXPECT_EQ(ReadFile(UserDataFile(QStringLiteral("options.ini"))), QByteArray("edited"));
    EXPECT_EQ(OptionsFile(), data("OPTIONS.INI"));
}

TEST_F(SeedingTest, ReadOnlySeedsBecomeWritableCopies) {
    QFile::setPermissions(program.filePath(QStringLiteral("Z6/BASE.fdb")), QFileDevice::ReadOwner);
    SeedUserData();
    EXPECT_TRUE(QFileInfo(data("BASE.fdb")).isWritable());
}

// A program folder laid out for its builder alone: another user cannot read
// the seeds, and is told which files those are.
TEST_F(SeedingTest, SeedsTheUserCannotReadAreNamed) {
    const QString settings = program.filePath(QStringLiteral("Z6/Options.ini"));
    const QString language = program.filePath(QStringLiteral("Z6/languages/English.lang"));
    for (const QString& file : {settings, language})
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    // Root reads every file: the seeding then runs as another user would.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        for (const QString& folder : {program.path(), home.Path()})
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
        setfsuid(65534);
    }
    QStringList unreadable;
    SeedUserData(&unreadable);
    if (asRoot)
        setfsuid(0);
    EXPECT_EQ(unreadable,
              (QStringList{QDir::toNativeSeparators(settings), QDir::toNativeSeparators(language)}));
    EXPECT_EQ(ReadFile(data("BASE.fdb")), QByteArray("shipped Z6/BASE.fdb"));
    EXPECT_FALSE(QFileInfo::exists(data("Options.ini")));
    const QString text = UnreadableSeedsText(unreadable);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(settings))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(language))) << text.toStdString();

    // Once the files can be read, a start copies them and names none.
    for (const QString& file : {settings, language})
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    SeedUserData(&unreadable);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u'\n').toStdString();
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("shipped Z6/Options.ini"));
}

// A copy the disk has no room for, or that the user may not write into the
// folder, is named with the reason; nothing half written is left, and a
// later start with room copies it.
TEST_F(SeedingTest, CopiesThatCannotBeWrittenAreNamedWithTheReason) {
    QHash<QString, QString> unwritten;
    {
        FullDisk full;
        QStringList unreadable;
        SeedUserData(&unreadable, nullptr, &unwritten);
        EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u'\n').toStdString();
    }
    for (const char* f : {"Options.ini", "BASE.fdb", "languages/English.lang", "Data/Table1.dat"}) {
        ASSERT_TRUE(unwritten.contains(data(f))) << f;
        EXPECT_TRUE(IsNoRoomReason(unwritten.value(data(f))))
            << f << ": " << unwritten.value(data(f)).toStdString();
        EXPECT_FALSE(QFileInfo::exists(data(f))) << f;
    }
    EXPECT_TRUE(unwritten.contains(home.File(QStringLiteral("Quorvane/Data/device1.so"))));
    EXPECT_TRUE(QDir(data("")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(data("")).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

    SeedUserData(nullptr, nullptr, &unwritten);
    EXPECT_TRUE(unwritten.isEmpty());
    EXPECT_EQ(ReadFile(data("BASE.fdb")), QByteArray("shipped Z6/BASE.fdb"));

    // A folder the user may not write: the reason says so.
    QFile::remove(data("Remember.ini"));
    ASSERT_EQ(chmod(QFile::encodeName(data("")).constData(), 0500), 0);
    {
        FileModesHold modes;
        SeedUserData(nullptr, nullptr, &unwritten);
    }
    ASSERT_EQ(chmod(QFile::encodeName(data("")).constData(), 0700), 0);
    EXPECT_EQ(unwritten.keys(), QStringList({data("Remember.ini")}));
    EXPECT_EQ(unwritten.value(data("Remember.ini")), SystemErrorText(EACCES));
}

// The main window's start says so before anything else fails for want of them.
TEST_F(SeedingTest, TheStartNamesASeedItCannotRead) {
    ScriptedDialogs dialogs;
    // A folder where the seed should be can be read by no one, root included.
    const QString settings = program.filePath(QStringLiteral("Z6/Options.ini"));
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(settings));
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->FormCreate();
    Form1 = nullptr;
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, UnreadableSeedsText({QDir::toNativeSeparators(settings)}));
}

TEST_F(SeedingTest, TheSettingsFileIsKeptToItsOwner) {
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(program.filePath(QStringLiteral("Z6/Options.ini")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);
    SeedUserData();
    EXPECT_EQ(QFile::permissions(data("Options.ini")) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(data("Options.ini")).isWritable());

    // A file made readable to others since is narrowed at the next start; its owner's bits stay.
    QFile::setPermissions(data("Options.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ReadOther);
    SeedUserData();
    EXPECT_EQ(QFile::permissions(data("Options.ini")) &
                  (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("shipped Z6/Options.ini"));
}

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST_F(SeedingTest, TheClientDatabasesAreMadeAndKeptTheOwnersAlone) {
    const QString uniformSeed =
        WriteFile(program.filePath(QStringLiteral("defUniformDB/Uniform.fdb")), "shipped Uniform.fdb");
    for (const QString& seed : {program.filePath(QStringLiteral("Z6/BASE.fdb")), uniformSeed})
        chmod(QFile::encodeName(seed).constData(), 0644);
    const QString uniformFolder = home.File(QStringLiteral("Quorvane/Uniform Base/"));
    const QString uniform = uniformFolder + QStringLiteral("Uniform.fdb");

    SeedUserData();
    ASSERT_TRUE(EnsureUniformBase(uniformFolder));
    EXPECT_EQ(modeOf(data("BASE.fdb")), mode_t(0600));
    EXPECT_EQ(modeOf(uniform), mode_t(0600));
    EXPECT_EQ(ReadFile(uniform), QByteArray("shipped Uniform.fdb"));

    // Files opened to others since (an older copy, a restore) are narrowed
    // at the next start: the group read a copy of a 0644 seed carries goes
    // too; what the user granted a group (write, for a database server)
    // stays.
    for (const auto& [given, kept] :
         {std::pair{mode_t(0644), mode_t(0600)}, std::pair{mode_t(0640), mode_t(0600)},
          std::pair{mode_t(0666), mode_t(0660)}, std::pair{mode_t(0660), mode_t(0660)},
          std::pair{mode_t(0604), mode_t(0600)}}) {
        for (const QString& file : {data("BASE.fdb"), uniform})
            chmod(QFile::encodeName(file).constData(), given);
        SeedUserData();
        ASSERT_TRUE(EnsureUniformBase(uniformFolder));
        EXPECT_EQ(modeOf(data("BASE.fdb")), kept) << std::oct << given;
        EXPECT_EQ(modeOf(uniform), kept) << std::oct << given;
    }
}

// A settings file far larger than settings are (here 30 MB of random bytes)
// is not read: it is moved aside whole, the shipped settings take its place,
// and the start says so in its first window.
TEST_F(SeedingTest, ASettingsFileLargerThanSettingsAreIsMovedAsideAndSaid) {
    SeedUserData();
    QByteArray noise(30 * 1024 * 1024, '\0');
    QRandomGenerator random(30);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    WriteFile(data("Options.ini"), noise);
    // One of the largest size that settings can be stays where it is.
    const QByteArray largest = "[a]\n" + QByteArray(LargestSettingsFile - 4, 'x');

    ScriptedDialogs dialogs;
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->FormCreate();
    Form1 = nullptr;
    const QString aside = data("Options.ini") + QStringLiteral(".too-large");
    EXPECT_TRUE(ReadFile(aside) == noise);
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("shipped Z6/Options.ini"));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, SettingsSetAsideText(data("Options.ini"), aside));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral(" 30 MB")))
        << dialogs.shown[0].text.toStdString();

    WriteFile(data("Options.ini"), largest);
    QString movedTo;
    SeedUserData(nullptr, &movedTo);
    EXPECT_TRUE(movedTo.isEmpty());
    EXPECT_TRUE(ReadFile(data("Options.ini")) == largest);
    // A second one too large goes beside the first, which stays.
    WriteFile(data("Options.ini"), largest + 'x');
    SeedUserData(nullptr, &movedTo);
    EXPECT_EQ(movedTo, aside + QStringLiteral("-2"));
    EXPECT_TRUE(ReadFile(aside) == noise);
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("shipped Z6/Options.ini"));
}

TEST_F(SeedingTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart) {
    SeedUserData();
    WriteFile(data("Options.ini.Ab12Cd"), "[settings]\nDatabasePassword=secret\n");
    WriteFile(data("languages/English.lang.x9Y8z7"), "[language]\n");
    WriteFile(data("Options.ini.backup"), "the user's own copy");
    SeedUserData();
    EXPECT_FALSE(QFileInfo::exists(data("Options.ini.Ab12Cd")));
    EXPECT_FALSE(QFileInfo::exists(data("languages/English.lang.x9Y8z7")));
    EXPECT_EQ(ReadFile(data("Options.ini.backup")), QByteArray("the user's own copy"));
    EXPECT_EQ(ReadFile(data("Options.ini")), QByteArray("shipped Z6/Options.ini"));
}

TEST(UserDataFolder, RecreatedWhenRemovedAndNeedsHome) {
    TempHome home;
    const QString folder = GetUserDataFolder();
    EXPECT_EQ(folder, home.File(QStringLiteral("Quorvane/Z6/")));
    QDir(home.File(QStringLiteral("Quorvane"))).removeRecursively();
    EXPECT_EQ(GetUserDataFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QByteArray saved = qgetenv("HOME");
    qunsetenv("HOME");
    EXPECT_THROW(GetUserDataFolder(), ProfileMissing);
    qputenv("HOME", saved);
}
