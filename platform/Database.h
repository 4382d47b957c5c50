// The connection to a Firebird database and its transaction, in the shape
// the data modules use: a database name set before Open, a user and
// password from the settings, and failures raised as EDatabaseError.
#pragma once

#include "LoopbackServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <map>
#include <memory>
#include <stdexcept>

class EngineFileClaim;
class PreparedRead;

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The engine found the database file `Path` damaged while the program
// used it: broken pages or records behind a sound header. The connection
// that met it was closed, and nothing opens the file again in this
// process, so nothing more is written to it.
class EDatabaseDamaged : public EDatabaseError {
public:
    EDatabaseDamaged(const QString& path, const QString& engineSaid);
    QString Path;
};

// Whether the engine's `reason` says that a database file is damaged: no
// database at all, or broken pages or records behind a sound header.
bool SaysDamaged(const QString& reason);

// A database name not handed to the client library (RouteRefusal says why
// in English, for stderr).
class ERouteRefused : public EDatabaseError {
public:
    ERouteRefused(const QString& name, const RouteFault& fault);
    QString Name;
    RouteFault Fault;
};

// A database file that another file took the place of while it was being
// opened, so that the engine may have opened (and, opening, written to) a
// file that was not checked, and the file now there cannot be used as it
// stands or kept changing.
class EDatabaseReplaced : public EDatabaseError {
public:
    explicit EDatabaseReplaced(const QString& path);
    QString Path;
};

class TIBDatabase {
public:
    TIBDatabase();
    ~TIBDatabase();
    TIBDatabase(const TIBDatabase&) = delete;
    TIBDatabase& operator=(const TIBDatabase&) = delete;

    // "path" for the embedded engine, "host:path" for a server.
    QString DatabaseName;
    QString UserName = QStringLiteral("SYSDBA");
    QString Password;
    QString CharacterSet = QStringLiteral("UTF8");

    // Throws EDatabaseError with the engine's reason. Never shows or logs the password.
    // Every connection of the program opens here: the route is checked
    // (RouteRefusal) and handed to the client library with its port
    // (LibraryName); a file path opened by the engine in this process is
    // refused (EDatabaseInUseElsewhere) while another process holds the file
    // through another lock table (EngineFileClaim), and when its pages keep
    // it from use (EDatabaseUnusable). The file the engine holds once
    // attached is the one that was checked: one put in its place meanwhile
    // is let go of and checked in turn (EDatabaseReplaced when it cannot be
    // used).
    void Open();
    void Close();
    bool Connected() const;

    QSqlDatabase& Sql() { return db_; }
    // Throws EDatabaseError with `context` and the driver's message. When
    // the engine's words say the file is damaged (SaysDamaged), or the file
    // was found so before, the connection is closed and EDatabaseDamaged
    // names the file instead.
    [[noreturn]] void Raise(const QString& context, const QSqlError& error);
    // True while a TIBTransaction holds a transaction open on this connection.
    bool InTransaction() const { return inTransaction_; }
    void SetInTransaction(bool on) { inTransaction_ = on; }
    QString ConnectionName() const { return name_; }
    // The select `sql` kept prepared on this connection until it closes;
    // null when it cannot be kept (see PreparedRead).
    PreparedRead* KeptRead(const QString& sql);

private:
    // A few shapes of select are kept; more than this means statements
    // built from changing text, and the kept ones start over.
    static constexpr std::size_t MostKeptReads = 32;

    QString name_;
    QSqlDatabase db_;
    bool inTransaction_ = false;
    std::map<QString, std::unique_ptr<PreparedRead>> keptReads_;
    std::unique_ptr<EngineFileClaim> claim_;
};

// With AutoCommit (the default) every statement is committed by itself, so a
// crash never loses a stored row and CommitRetaining has nothing left to do.
// Without it, StartTransaction opens a real transaction that Commit or
// Rollback ends; the shared-base synchronisation needs that.
class TIBTransaction {
public:
    explicit TIBTransaction(TIBDatabase* database) : database_(database) {}

    bool AutoCommit = true;

    void StartTransaction();
    void Commit();
    void CommitRetaining();
    void Rollback();
    bool InTransaction() const { return active_; }

private:
    TIBDatabase* database_;
    bool active_ = false;
};

// Runs `work` in a transaction of its own unless one is open already, so a
// statement and what it reads back commit together or not at all.
template <typename Work> void InOwnTransaction(TIBDatabase* database, Work work);

// Ends the transaction begun with QSqlDatabase::transaction() by committing
// it. A commit the engine refuses (a full disk) is rolled back, so nothing the
// transaction changed stays locked; the engine's reason is returned then, an
// invalid error otherwise.
QSqlError CommitTransaction(QSqlDatabase& db);

// Throws EDatabaseError when something other than a regular file stands at
// the database path `path` (WhyFileRefused says what): a named pipe would
// hold the engine's open, or a server's, for ever, and a device or a folder
// is no database. A missing path passes: the engine says so.
void RefuseWhatIsNoFile(const QString& path);

// Throws EDatabaseError with `context` and the driver's message.
[[noreturn]] void RaiseDatabaseError(const QString& context, const class QSqlError& error);

// Prepares `sql`, binds `binds` in order and runs it, reading forward only;
// throws EDatabaseError with `context` when it cannot be prepared or run.
QSqlQuery RunStatement(TIBDatabase* database, const QString& sql, const QVariantList& binds,
                       const QString& context);

template <typename Work> void InOwnTransaction(TIBDatabase* database, Work work) {
    if (database->InTransaction()) {
        work();
        return;
    }
    if (!database->Sql().transaction())
        database->Raise(QStringLiteral("Cannot start a transaction"), database->Sql().lastError());
    try {
        work();
    } catch (...) {
        database->Sql().rollback();
        throw;
    }
    if (const QSqlError refused = CommitTransaction(database->Sql()); refused.isValid())
        database->Raise(QStringLiteral("Commit failed"), refused);
}
