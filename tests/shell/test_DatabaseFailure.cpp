// How a database failure is put to the user: in one plain sentence.
#include "Database.h"
#include "DatabaseFailure.h"
#include "DatabasePages.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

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
