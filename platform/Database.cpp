#include "Database.h"

#include "DatabasePages.h"
#include "EngineFileClaim.h"
#include "EngineFolders.h"
#include "FileIdentity.h"
#include "FileRefusal.h"
#include "FileReplacedWhileOpened.h"
#include "LoopbackServer.h"
#include "Paths.h"
#include "PreparedRead.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>

namespace {

QAtomicInt connectionCounter;

struct EngineConfiguration {
    QString root; // empty when the program's root is missing
    QString lock; // empty when no lock folder of this user's own could be made
};

// The client library reads its whole configuration from the root FIREBIRD
// names, once, before its first connection. It is always the program's own
// root (tools/make-firebird-root.sh), whatever FIREBIRD said: its
// firebird.conf runs the embedded engine in SuperClassic mode (two copies of
// the program share their files), hands a path to the engine in this process
// alone (no Loopback provider), and its databases.conf names no database, so
// no configuration file of the user's own (their includes, quoted values or
// database blocks) decides where a file or a login goes. The lock and
// temporary folders (FIREBIRD_LOCK, FIREBIRD_TMP) stay the user's choice.
const EngineConfiguration& useProgramEngineConfiguration() {
    static const EngineConfiguration configuration = [] {
        EngineConfiguration made;
        made.lock = UseOwnEngineFolders();
        const QString root = ProgramFolder() + QStringLiteral("firebird");
        if (QFileInfo::exists(root + QStringLiteral("/firebird.conf"))) {
            qputenv("FIREBIRD", QFile::encodeName(root));
            made.root = root;
        }
        return made;
    }();
    return configuration;
}

// How often a file path is checked and attached again when another file
// took its place meanwhile.
constexpr int MostJudgings = 3;

} // namespace

namespace {

// The files the engine found damaged in this process, by absolute path.
QMutex damagedMutex;
QSet<QString> damagedFiles;

// The file a database name opens: the path after a server's prefix.
QString fileOf(const QString& name) {
    const qsizetype path = name.indexOf(QLatin1String(":/"));
    return QFileInfo(path < 0 ? name : name.mid(path + 1)).absoluteFilePath();
}

bool foundDamaged(const QString& file) {
    const QMutexLocker lock(&damagedMutex);
    return damagedFiles.contains(file);
}

} // namespace

bool SaysDamaged(const QString& reason) {
    // The engine's words for a file that is no database, and for pages or
    // records it finds broken inside a file whose header is sound: a page
    // of the wrong type ("database file appears corrupt"), a record it
    // cannot unpack (its consistency check, after which it refuses the
    // file), a BLOB whose record is gone from a page whose body was lost.
    for (const char* sign :
         {"not a valid database", "corrupt", "wrong page type", "unexpected end of file",
          "file size is less than expected", "checksum", "consistency check", "wrong record length",
          "wrong type (expected", "appears encrypted", "requires encryption", "cache buffer for page",
          "attachment to damaged database", "BLOB not found", "bugcheck"})
        if (reason.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

EDatabaseDamaged::EDatabaseDamaged(const QString& path, const QString& engineSaid)
    : EDatabaseError(QStringLiteral("%1 is damaged and no longer written: %2").arg(path, engineSaid)),
      Path(path) {}

ERouteRefused::ERouteRefused(const QString& name, const RouteFault& fault)
    : EDatabaseError(RouteFaultWords(name, fault)), Name(name), Fault(fault) {}

void RaiseDatabaseError(const QString& context, const QSqlError& error) {
    QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw EDatabaseError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

QSqlError CommitTransaction(QSqlDatabase& db) {
    // The driver forgets its transaction when the engine refuses to commit
    // it, and the engine keeps it open with its locks until the connection
    // ends. A COMMIT statement leaves the driver's handle alone, so a refused
    // commit can still be rolled back.
    QSqlError refused;
    {
        QSqlQuery commit(db);
        if (!commit.exec(QStringLiteral("COMMIT")))
            refused = commit.lastError();
    }
    // After a commit the driver's handle names an ended transaction: rolling
    // it back only lets the driver forget it.
    db.rollback();
    return refused;
}

QSqlQuery RunStatement(TIBDatabase* database, const QString& sql, const QVariantList& binds,
                       const QString& context) {
    QSqlQuery q(database->Sql());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        database->Raise(context, q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        database->Raise(context, q.lastError());
    return q;
}

EDatabaseReplaced::EDatabaseReplaced(const QString& path)
    : EDatabaseError(QStringLiteral("%1 was replaced by another file while it was being opened, and the file "
                                    "now there cannot be used as it stands")
                         .arg(path)),
      Path(path) {}

TIBDatabase::TIBDatabase() : name_(QStringLiteral("tavik-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
    useProgramEngineConfiguration();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

TIBDatabase::~TIBDatabase() {
    Close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

namespace {

// The engine keeps its lock tables in memory-mapped files of its lock folder
// and makes them larger without taking the room on the disk for them: on a
// full disk its first write to the new part ends the whole process with a
// bus error. So no connection is opened while that disk lacks the room they
// may take (a lock table, a monitoring table and the mapping table of 1 MiB
// each for a database, for two databases, with a margin); the engine's own
// "no room" answers stay for its database files.
constexpr qint64 EngineFilesRoom = 8 * 1024 * 1024;

void requireRoomForEngineFiles(const QString& lockFolder) {
    // A lock folder not made yet is made by the engine on the disk of its
    // nearest folder that is there.
    QFileInfo place(lockFolder);
    while (!place.exists() && !place.isRoot() && place.absolutePath() != place.absoluteFilePath())
        place.setFile(place.absolutePath());
    const QStorageInfo disk(place.absoluteFilePath());
    if (disk.isValid() && disk.isReady() && disk.bytesAvailable() < EngineFilesRoom)
        throw ENoRoomForEngineFiles(lockFolder);
}

} // namespace

void RefuseWhatIsNoFile(const QString& path) {
    if (const FileNode node = NodeAt(path); node != FileNode::File && node != FileNode::Missing)
        throw EDatabaseError(QStringLiteral("%1 is not a regular file; it was not opened").arg(path));
}

void TIBDatabase::Raise(const QString& context, const QSqlError& error) {
    const QString file = fileOf(DatabaseName);
    const QString said = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!foundDamaged(file) && !SaysDamaged(said))
        RaiseDatabaseError(context, error);
    {
        const QMutexLocker lock(&damagedMutex);
        damagedFiles.insert(file);
    }
    // Whatever this connection still holds open (an edit, a transaction)
    // is dropped, not committed.
    if (db_.isOpen())
        db_.rollback();
    Close();
    throw EDatabaseDamaged(file, said);
}

void TIBDatabase::Open() {
    Close();
    if (const QString file = fileOf(DatabaseName); foundDamaged(file))
        throw EDatabaseDamaged(file, QStringLiteral("found damaged before in this session"));
    if (!db_.isValid())
        throw EDatabaseError(QStringLiteral("The Firebird driver of Qt (QIBASE) is not installed"));
    if (useProgramEngineConfiguration().root.isEmpty())
        throw EDatabaseError(QStringLiteral("The program's Firebird folder %1firebird is missing; no database is "
                                            "opened with another configuration")
                                 .arg(ProgramFolder()));
    // Nothing reaches a listener the user did not choose: not through a path
    // the client library would read as a server's, nor through a server's
    // port other than the one checked.
    if (const RouteFault fault = FindRouteFault(DatabaseName); fault.kind != RouteFault::Kind::None)
        throw ERouteRefused(DatabaseName, fault);
    db_.setDatabaseName(LibraryName(DatabaseName));
    db_.setUserName(UserName);
    db_.setPassword(Password);
    db_.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + CharacterSet);
    // A path after a host goes to a server, whose lock table and files are
    // its own business.
    if (!DatabaseName.startsWith(QLatin1Char('/'))) {
        if (!db_.open())
            RaiseDatabaseError(QString(), db_.lastError());
        return;
    }
    // A bare path goes to the engine in this process. Without a lock folder
    // of this user's own the engine would take the shared /tmp/firebird,
    // which another account may own or share.
    if (useProgramEngineConfiguration().lock.isEmpty())
        throw ENoOwnEngineFolder(EngineFolderPlaces());
    RefuseWhatIsNoFile(DatabaseName);
    requireRoomForEngineFiles(EngineLockFolder());
    // Whether an earlier round attached a file other than the one it checked.
    bool attachedUnchecked = false;
    for (int judging = 0; judging < MostJudgings; ++judging) {
        const std::optional<FileIdentity> judged = FileIdentity::Of(DatabaseName);
        claim_ = EngineFileClaim::Claim(DatabaseName, EngineLockFolder());
        // Opening alone makes the engine write to the file: one its pages or
        // header keep from use is refused before that (EDatabaseUnusable),
        // and not a byte of it is written, unless the engine attached it in
        // an earlier round, having taken it for the file checked then.
        try {
            RefuseUnusableDatabaseFile(DatabaseName);
        } catch (const EDatabaseUnusable&) {
            claim_.reset();
            if (attachedUnchecked)
                throw EDatabaseReplaced(DatabaseName);
            throw;
        } catch (...) {
            claim_.reset();
            throw;
        }
        // A file renamed over the path while its pages were read is not
        // the one they were read from.
        const std::optional<FileIdentity> read = FileIdentity::Of(DatabaseName);
        if (judged && read && !judged->SameFile(*read)) {
            claim_.reset();
            continue;
        }
        if (!db_.open()) {
            claim_.reset();
            // The engine's answer is of the file checked while that stands
            // as it was (a file renamed over it and back changes its status
            // time); else another took its place meanwhile, and the engine
            // may have written to that one.
            const std::optional<FileIdentity> now = FileIdentity::Of(DatabaseName);
            if (judged ? now && *judged == *now : !now)
                RaiseDatabaseError(QString(), db_.lastError());
            attachedUnchecked = true;
            continue;
        }
        if (judged && HoldsOnlyJudgedFile(DatabaseName, *judged)) {
            EngineHoldsFile(DatabaseName);
            return;
        }
        // The engine holds another file than the one checked: it is let go
        // of before the program reads or writes a thing, and checked in turn.
        db_.close();
        claim_.reset();
        attachedUnchecked = true;
    }
    throw EDatabaseReplaced(DatabaseName);
}

void TIBDatabase::Close() {
    // The kept statements go while the attachment they belong to still exists.
    keptReads_.clear();
    // The file the engine held for this connection, as it was opened.
    const QString held =
        db_.isOpen() && db_.databaseName().startsWith(QLatin1Char('/')) ? db_.databaseName() : QString();
    if (db_.isOpen())
        db_.close();
    claim_.reset();
    if (!held.isEmpty())
        EngineLetGoOfFile(held);
}

PreparedRead* TIBDatabase::KeptRead(const QString& sql) {
    const auto found = keptReads_.find(sql);
    if (found != keptReads_.end() && (!found->second || found->second->PreparedOn(db_)))
        return found->second.get();
    if (keptReads_.size() >= MostKeptReads)
        keptReads_.clear();
    std::unique_ptr<PreparedRead> read = PreparedRead::Prepare(db_, sql);
    PreparedRead* kept = read.get();
    keptReads_[sql] = std::move(read);
    return kept;
}

bool TIBDatabase::Connected() const {
    return db_.isOpen();
}

void TIBTransaction::StartTransaction() {
    if (active_)
        throw EDatabaseError(QStringLiteral("Transaction is active"));
    if (!AutoCommit && !database_->Sql().transaction())
        database_->Raise(QStringLiteral("Cannot start a transaction"), database_->Sql().lastError());
    active_ = true;
    database_->SetInTransaction(!AutoCommit);
}

void TIBTransaction::Commit() {
    const QSqlError refused = active_ && !AutoCommit ? CommitTransaction(database_->Sql()) : QSqlError();
    active_ = false;
    database_->SetInTransaction(false);
    if (refused.isValid())
        database_->Raise(QStringLiteral("Commit failed"), refused);
}

void TIBTransaction::CommitRetaining() {
    if (!active_ || AutoCommit)
        return;
    if (const QSqlError refused = CommitTransaction(database_->Sql()); refused.isValid()) {
        active_ = false;
        database_->SetInTransaction(false);
        database_->Raise(QStringLiteral("Commit failed"), refused);
    }
    if (!database_->Sql().transaction())
        database_->Raise(QStringLiteral("Commit failed"), database_->Sql().lastError());
}

void TIBTransaction::Rollback() {
    if (active_ && !AutoCommit)
        database_->Sql().rollback();
    active_ = false;
    database_->SetInTransaction(false);
}
