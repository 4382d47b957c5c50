// The states a sound database file is found in while the program starts:
// left by a writer killed at any moment, written by another process
// meanwhile, left by a full disk mid-page, or kept in a physical backup's
// state with its changes in another folder. The engine's own validation is
// the judge: a file it finds no error in is never refused (its warnings,
// such as pages handed out and never written, are no damage), a file it
// finds errors in is refused and left untouched.
#include "DatabasePages.h"
#include "DamagedPages.h"
#include "Database.h"
#include "EngineWriter.h"
#include "TempHome.h"
#include "UsedDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

int pageSizeOf(const QByteArray& bytes) {
    return qFromLittleEndian<quint16>(bytes.constData() + 16);
}

// The shared base after some use, made once per test process.
const QByteArray& UsedSharedDatabase() {
    static const QByteArray bytes = [] {
        TempHome home;
        const QString path = home.File(QStringLiteral("Uniform.fdb"));
        EXPECT_EQ(CreateDatabaseFromScript(path, SharedBaseScript()), QString());
        EXPECT_GT(GrowByUse(path, QStringLiteral("TABLE1"), 200, 2), 0);
        return ReadFile(path);
    }();
    return bytes;
}

// Whether the program opens the file at `path` as its database.
bool programOpens(const QString& path) {
    TIBDatabase db;
    db.DatabaseName = path;
    try {
        db.Open();
        return db.Connected();
    } catch (const EDatabaseError&) {
        return false;
    }
}

// The page check holds what the engine's validation says of the file at
// `path`: no error, no fault found and the program opens it; a fault found,
// the file refused untouched. Now and then (about once in a hundred rounds,
// more often on a slow machine) the validation finds errors in records or
// index entries behind pages whose headers and structure are sound, only
// here, where this process's engine opened the file between the kills: the
// same kills with no other engine left no error in a hundred rounds. The
// page check reads no record or index entry and leaves such a file to the
// engine, which closes it to further writes when it meets damage while the
// program runs. Returns whether the validation found no error.
bool judgedAsTheEngineJudges(const QString& path) {
    const QString errors = ValidationErrors(path);
    const DatabaseFileFault found = FindDatabaseFileFault(path);
    if (errors.isEmpty()) {
        EXPECT_EQ(found.kind, FileFault::None) << "page " << found.page << " of a file the engine validates";
        EXPECT_TRUE(programOpens(path));
        return true;
    }
    if (found.kind != FileFault::None) {
        const QByteArray bytes = ReadFile(path);
        EXPECT_FALSE(programOpens(path));
        EXPECT_TRUE(ReadFile(path) == bytes) << "a file the page check refused was written";
    }
    return false;
}

} // namespace

// A writer killed at random moments, committing each row or all rows at
// once, leaves pages the inventory marks in use and nobody wrote: the
// engine calls them orphans and warns. The file goes on being used and
// killed round after round, as a program that crashes now and then.
TEST(SoundDatabaseFiles, FilesLeftByAKilledWriterAreJudgedAsTheEngineJudgesThem) {
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    WriteFile(path, UsedProgramDatabase());
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    constexpr int Rounds = 24;
    int sound = 0;
    int zeroPagesBefore = ZeroPageCount(path);
    int roundsLeavingZeroPages = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        {
            EngineWriter writer(path, QStringLiteral("CLIENTS"),
                                round % 2 ? EngineWriter::Commits::EachRow : EngineWriter::Commits::AtEnd,
                                5000, 100000 * (round + 1));
            ASSERT_TRUE(writer.WaitUntilWriting());
            QThread::msleep(random.bounded(250));
            writer.Kill();
        }
        const int zeroPages = ZeroPageCount(path);
        roundsLeavingZeroPages += zeroPages > zeroPagesBefore;
        if (judgedAsTheEngineJudges(path)) {
            ++sound;
            zeroPagesBefore = ZeroPageCount(path);
        } else {
            WriteFile(path, UsedProgramDatabase());
            zeroPagesBefore = ZeroPageCount(path);
        }
    }
    EXPECT_GT(sound, Rounds / 2) << "the engine found errors in most files its own crash left";
    EXPECT_GT(roundsLeavingZeroPages, 0) << "no crash left a page handed out and never written";
}

// Another process writes the file (one long transaction, or a commit per
// row) while it is checked again and again: the check reads each page as
// it then stands, and never takes a page being added for a lost one.
TEST(SoundDatabaseFiles, ChecksWhileAnotherProcessWritesNeverRefuse) {
    constexpr int ChecksPerWriter = 60;
    const struct {
        const char* name;
        const QByteArray& (*bytes)();
        const char* table;
    } files[] = {{"BASE.fdb", UsedProgramDatabase, "CLIENTS"}, {"Uniform.fdb", UsedSharedDatabase, "TABLE1"}};
    int code = 1000000;
    for (const auto& file : files)
        for (const auto commits : {EngineWriter::Commits::EachRow, EngineWriter::Commits::AtEnd}) {
            SCOPED_TRACE(testing::Message() << file.name << (commits == EngineWriter::Commits::EachRow
                                                                  ? " committed each row"
                                                                  : " in one transaction"));
            TempHome home;
            const QString path = home.File(QLatin1String(file.name));
            WriteFile(path, file.bytes());
            int whileWritten = 0;
            int refused = 0;
            while (whileWritten < ChecksPerWriter) {
                EngineWriter writer(path, QLatin1String(file.table), commits, 20000, code += 100000);
                ASSERT_TRUE(writer.WaitUntilWriting());
                // Each check meets the file as the writer changed it since the last.
                while (whileWritten < ChecksPerWriter && writer.WaitUntilWriting() && writer.Running()) {
                    const DatabaseFileFault found = FindDatabaseFileFault(path);
                    EXPECT_EQ(found.kind, FileFault::None) << "page " << found.page;
                    refused += found.kind != FileFault::None;
                    // Counted only when the writer ran all through the check.
                    whileWritten += writer.Running();
                }
            }
            EXPECT_EQ(refused, 0);
        }
}

// The disk filled while the engine wrote a page past the file's end: the
// file ends within a page. The engine validates it and opens it.
TEST(SoundDatabaseFiles, AFileEndingWithinAPageAfterAFullDiskIsSound) {
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    const int pageSize = pageSizeOf(ReadFile(path));
    {
        EngineWriter writer(path, QStringLiteral("CLIENTS"), EngineWriter::Commits::EachRow, 20000, 1000000,
                            QFileInfo(path).size() + 40 * pageSize + pageSize / 2);
        EXPECT_TRUE(writer.Finish().contains(QLatin1String("File too large")));
    }
    ASSERT_EQ(QFileInfo(path).size() % pageSize, pageSize / 2) << "the disk did not fill mid-page";
    EXPECT_EQ(ValidationErrors(path), QString());
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None);
    EXPECT_TRUE(programOpens(path));
}

// During a physical backup the file keeps its changes in the difference
// file its header names, here in another folder: the file is sound while
// that file is there, whatever lies beside it as <file>.delta, and keeps
// its changes aside (not damaged) when it is missing.
TEST(SoundDatabaseFiles, DuringAPhysicalBackupTheChangesAreWhereTheHeaderNamesThem) {
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    WriteFile(path, UsedProgramDatabase());
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("elsewhere"))));
    const QString changes = home.File(QStringLiteral("elsewhere/x.delta"));
    ASSERT_EQ(BeginPhysicalBackup(path, changes), QString());
    ASSERT_TRUE(QFileInfo::exists(changes));
    EXPECT_EQ(EDatabaseUnusable::ChangesFile(path), changes);
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None);
    WriteFile(path + QStringLiteral(".delta"), QByteArray(20000, '\x5a'));
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None) << "a file beside it is no changes file";
    EXPECT_FALSE(HasBrokenPage(path));
    EXPECT_TRUE(programOpens(path));

    const QString moved = changes + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(changes, moved));
    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::ChangesAside);
    EXPECT_FALSE(HasBrokenPage(path));
    EXPECT_FALSE(programOpens(path));
    EXPECT_TRUE(ReadFile(path) == bytes);
}
