// The row work of one synchronisation between the local client table and
// TABLE1 of the shared client base, on two open tables.
#pragma once

#include <QString>
#include <QStringList>

class TIBDatabase;
class TIBTable;

// Full pull (key empty or "0"): the shared base wins, rows are added,
// updated or deleted locally, except the clients in `protectedKeys` (whose
// push has not reached the shared base yet).
// The shared base keeps a change log; the local database remembers, per
// shared base, the last change it applied. A pull reads only the clients
// changed since then and compares their values exactly (blobs byte by byte).
// The first pull from a shared base this database has never synchronised
// with compares every row; when that base is empty it receives every local
// client instead, in one statement prepared once.
// Push (any other key): the one client is written to the shared base, or
// deleted there when it is gone locally.
// Both databases need their synchronisation tables (EnsureSharedChangeLog,
// UpgradeProgramDatabase). Throws EDatabaseError when a row cannot be read
// or written.
void SyncTableRows(TIBTable* LocalTable, TIBTable* GeneralTable, const QString& key,
                   const QStringList& protectedKeys = {});

// Adds the change log (a generator, a log table filled by triggers on
// TABLE1, and the base's own identity) to a shared base that lacks it. Runs
// its own transactions, so call it outside one.
void EnsureSharedChangeLog(TIBDatabase* general);

// Why a push failed, in words for the user.
QString PlainPushFailure(const QString& engineMessage);

// Clients whose push to the shared base failed, kept in the per-user data
// folder until a later synchronisation delivers them.
QStringList PendingPushes();
void AddPendingPush(const QString& key);
void RemovePendingPush(const QString& key);
// Marks a pending client as reported to the user; true the first time.
bool FirstReportOfPendingPush(const QString& key);
