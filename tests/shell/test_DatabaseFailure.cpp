// How a database failure is put to the user: in one plain sentence.
#include "Database.h"
#include "DatabaseFailure.h"
#include "DatabasePages.h"
#include "EngineWriter.h"
#include "FileModesHold.h"
#include "FileReplace.h"
#include "IniFile.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct FailureCase {
    const char* engine; // the engine's text
    const char* said;   // what the user reads after "Saving: "
};

const FailureCase Cases[] = {
    {"Commit failed: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while trying "
     "to write to file - No space left on device",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Commit failed: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while trying "
     "to write to file - File too large",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Cannot store the row: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while "
     "trying to write to file - Disk quota exceeded",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Cannot store the row: I/O error during \"open\" operation for file \"/home/a/BASE.fdb\" - Error while "
     "trying to open file - Permission denied",
     "the database file cannot be written."},
};

} // namespace

TEST(DatabaseFailure, AFullDiskIsSaidAsSuchAndOtherWriteFailuresAsBefore) {
    TempHome home;
    for (const FailureCase& c : Cases)
        EXPECT_EQ(DatabaseFailureText(QStringLiteral("Saving"), EDatabaseError(QString::fromUtf8(c.engine))),
                  QStringLiteral("Saving: ") + QString::fromUtf8(c.said))
            << c.engine;
}

// A file with a sound header is damaged when the engine says it found broken
// pages or records in it, and only then.
TEST(DatabaseFailure, BrokenPagesBehindASoundHeaderAreDamageOtherFailuresAreNot) {
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    const std::pair<const char*, bool> reasons[] = {
        {"internal Firebird consistency check (wrong record length (183), file: vio.cpp line: 1466)", true},
        {"internal Firebird consistency check (can't continue after bugcheck)", true},
        {"checksum error on database page 12", true},
        {"page 154 is of wrong type (expected 5, found 0)", true},
        {"Missing crypt plugin, but page appears encrypted", true},
        {"Page requires encryption but crypt plugin is missing", true},
        {"database file appears corrupt (/home/a/BASE.fdb) - wrong page type - page 108 is of wrong type "
         "(expected 7, found 211)",
         true},
        {"database corrupted", true},
        {"bad checksum", true},
        {"cache buffer for page 108 invalid", true},
        {"Incompatible mode of attachment to damaged database", true},
        {"file /home/a/Uniform.fdb is not a valid database", true},
        {"internal Firebird consistency check (decompression overran buffer (179), file: sqz.cpp line: 239)",
         true},
        // A BLOB whose record was on a page whose body was lost.
        {"Cannot read: BLOB not found", true},
        {"invalid BLOB ID", false},
        {"I/O error during \"open\" operation for file \"/home/a/BASE.fdb\" - Error while trying to open "
         "file - Permission denied",
         false},
        {"attempt to store duplicate value (visible to active transactions) in unique index", false},
        {"Unable to complete network request to host \"127.0.0.1\"", false},
        {"lock conflict on no wait transaction", false},
        {"I/O error during \"lock\" operation for file \"BASE.fdb\" - Database already opened with engine "
         "instance, incompatible with current",
         false},
        {"", false},
    };
    for (const auto& [reason, damaged] : reasons) {
        EXPECT_EQ(SaysDamaged(QString::fromUtf8(reason)), damaged) << reason;
        EXPECT_EQ(IsDamagedDatabaseFile(path, QString::fromUtf8(reason)), damaged) << reason;
    }
    EXPECT_FALSE(IsDamagedDatabaseFile(home.File(QStringLiteral("missing.fdb")),
                                       QStringLiteral("internal Firebird consistency check")));
}

// A file its header keeps from use, or whose changes file or on-disk
// structure the engine cannot read when it names that very file, is said
// with why; damage page by page and every other failure have their own words.
TEST(DatabaseFailure, AFileUnusableAsItStandsIsSaidWithWhy) {
    TempHome home;
    SeedUserData();
    const QString path = QStringLiteral("/home/a/Quorvane/Z6/BASE.fdb");
    const QString other = QStringLiteral("/home/a/Quorvane/Uniform Base/Uniform.fdb");
    using Failure = std::shared_ptr<const EDatabaseError>;
    const auto refused = [](const QString& at, FileFault kind) -> Failure {
        return std::make_shared<EDatabaseUnusable>(
            at, DatabaseFileFault{kind, kind == FileFault::BrokenPage ? 54 : -1});
    };
    const auto engine = [](const QString& words) -> Failure {
        return std::make_shared<EDatabaseError>(words);
    };
    const QString changesAside =
        LocalizedText(QStringLiteral("HeaderSaysChangesAside")).arg(path + QStringLiteral(".delta"));
    const std::pair<Failure, QString> cases[] = {
        {refused(path, FileFault::Encrypted), LocalizedText(QStringLiteral("HeaderSaysEncrypted"))},
        {refused(path, FileFault::ChangesAside), changesAside},
        {refused(path, FileFault::ShutDown), LocalizedText(QStringLiteral("HeaderSaysShutDown"))},
        {refused(path, FileFault::BrokenPage), QString()},
        {refused(path, FileFault::NotADatabase), QString()},
        {refused(other, FileFault::ShutDown), QString()},
        {engine(
             QStringLiteral("I/O error during \"read\" operation for file \"%1.delta\" - File size is less "
                            "than expected")
                 .arg(path)),
         changesAside},
        {engine(
             QStringLiteral("unsupported on-disk structure for file %1; found 11.0, support 12.2").arg(path)),
         LocalizedText(QStringLiteral("OtherStructure"))},
        {engine(QStringLiteral("unsupported on-disk structure for file %1; found 11.0, support 12.2")
                    .arg(other)),
         QString()},
        {engine(QStringLiteral("database %1 shutdown").arg(other)), QString()},
        {engine(QStringLiteral("lock conflict on no wait transaction")), QString()},
    };
    for (const auto& [failure, reason] : cases)
        EXPECT_EQ(UnusableFileReason(*failure, path), reason) << failure->what();
    // Each reason is a text of the language file.
    for (const char* key :
         {"HeaderSaysEncrypted", "HeaderSaysChangesAside", "HeaderSaysShutDown", "OtherStructure"})
        EXPECT_FALSE(LocalizedText(QLatin1String(key)).isEmpty()) << key;
}

// During a physical backup the engine reads the changes file the header
// names, here in another folder: when that file is garbage, the engine
// meets damage that names no file, and the failure is said as the changes
// file's, not as damage of the database file, which passed the page check.
TEST(DatabaseFailure, DamageInTheChangesFileOfABackupIsNotSaidAsTheDatabasesOwn) {
    TempHome home;
    SeedUserData();
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("elsewhere"))));
    const QString changes = home.File(QStringLiteral("elsewhere/x.delta"));
    ASSERT_EQ(BeginPhysicalBackup(path, changes), QString());
    ASSERT_TRUE(KeepsChangesAside(path));
    QByteArray garbage(64 * 1024, '\0');
    for (qsizetype at = 0; at < garbage.size(); ++at)
        garbage[at] = char((at * 7919) >> 3);
    WriteFile(changes, garbage);
    TIBDatabase db;
    db.DatabaseName = path;
    try {
        db.Open();
        QSqlQuery count = RunStatement(&db, QStringLiteral("SELECT COUNT(*) FROM CLIENTS"), {}, QString());
        FAIL() << "a changes file of garbage was read";
    } catch (const EDatabaseError& failure) {
        EXPECT_EQ(UnusableFileReason(failure, path),
                  LocalizedText(QStringLiteral("HeaderSaysChangesAside")).arg(changes))
            << failure.what();
    }
}

// A step of the work that meets a broken page names the program's database
// file as damaged, whichever of the engine's words for damage it met.
TEST(DatabaseFailure, DamageMetDuringTheWorkNamesTheDatabaseFile) {
    TempHome home;
    const QString base = QDir::toNativeSeparators(home.File(QStringLiteral("Quorvane/Z6/BASE.fdb")));
    for (const char* engine : {"Missing crypt plugin, but page appears encrypted",
                               "database file appears corrupt () - wrong page type - page 108 is of wrong "
                               "type (expected 5, found 211)",
                               "internal Firebird consistency check (wrong record length (183), file: "
                               "vio.cpp line: 1466)"}) {
        const QString said =
            DatabaseFailureText(QStringLiteral("Saving"), EDatabaseError(QString::fromUtf8(engine)));
        EXPECT_TRUE(said.startsWith(QStringLiteral("Saving: the database file ") + base +
                                    QStringLiteral(" is damaged")))
            << said.toStdString();
    }
}

// A file that could not be written in a folder this user may not write is
// said with that folder, in the user's words, not the system's.
TEST(DatabaseFailure, AFileWriteRefusedByItsFolderNamesTheFolder) {
    TempHome home;
    const QString folder = home.File(QStringLiteral("Quorvane/Z6"));
    const QString settings = WriteFile(folder + QStringLiteral("/Options.ini"), "[settings]\n");
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0500), 0);
    QString error;
    bool written = true;
    {
        FileModesHold modes;
        written = ReplaceFile(settings, "[settings]\nConnectionPrefix=\n", FileAccess::AsBefore, &error);
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(
        FileWriteFailureText(EFileWriteError(settings, error)),
        QStringLiteral("The file %1 could not be written (this user may not write in its folder %2); it "
                       "was left as it was.")
            .arg(QDir::toNativeSeparators(settings), QDir::toNativeSeparators(folder)));
    EXPECT_EQ(ReadFile(settings), QByteArray("[settings]\n"));
    EXPECT_EQ(
        FileWriteFailureText(EFileWriteError(settings, SystemErrorText(EROFS))),
        QStringLiteral("The file %1 could not be written (its disk is mounted read-only); it was left as "
                       "it was.")
            .arg(QDir::toNativeSeparators(settings)));
}

// A settings file this user may not read is not replaced by a change made
// during the run: the message says so, names the file and says how to give
// the user the file back, not the folder, which the user may write.
TEST(DatabaseFailure, AChangeToAFileThatCouldNotBeReadNamesTheFileAndWhatToDo) {
    TempHome home;
    const QString folder = home.File(QStringLiteral("Quorvane/Z6"));
    const QString settings = WriteFile(folder + QStringLiteral("/Options.ini"), "[password]\nrecord=x\n");
    struct Case {
        mode_t mode;
        uid_t owner;
        QString advice;
    };
    std::vector<Case> cases = {
        {0, geteuid(),
         QStringLiteral("Allow the user to read and write the file (for example with chmod u+rw \"%1\").")
             .arg(QDir::toNativeSeparators(settings))},
    };
    if (geteuid() == 0)
        cases.push_back(
            {0600, 65534,
             QStringLiteral("The account nobody or the administrator can hand it over to this user "
                            "(for example with sudo chown root \"%1\").")
                 .arg(QDir::toNativeSeparators(settings))});
    for (const Case& c : cases) {
        ASSERT_EQ(chown(QFile::encodeName(settings).constData(), c.owner, gid_t(-1)), 0);
        ASSERT_EQ(chmod(QFile::encodeName(settings).constData(), c.mode), 0);
        QString said;
        {
            FileModesHold modes;
            try {
                TIniFile(settings).WriteString(QStringLiteral("language"), QStringLiteral("value"),
                                               QStringLiteral("Russian"));
                ADD_FAILURE() << "written";
            } catch (const EFileWriteError& failure) {
                said = FileWriteFailureText(failure);
            }
        }
        EXPECT_EQ(said,
                  QStringLiteral("The file %1 could not be written (this user may not read it, and what it "
                                 "holds would have been lost); it was left as it was. ")
                          .arg(QDir::toNativeSeparators(settings)) +
                      c.advice);
        EXPECT_EQ(ReadFile(settings), QByteArray("[password]\nrecord=x\n"));
    }
}
