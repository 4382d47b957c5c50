// The row work of one synchronisation between the local client table and
// TABLE1 of the shared client base, on two open tables.
#pragma once

#include "UniformPending.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TIBDatabase;
class TIBTable;

// A client of this database that carried the code of another person in the
// shared base: both are kept, this one under a new code.
struct ClientCodeChange {
    QString oldCode, newCode;
    QString sharedClient; // name and surname of the person who keeps the old code
    QString movedClient;  // name and surname of the client that moved
};

// A push that found its client changed in the shared base since this seat
// last read it: the fields only the other seat changed were taken in (here
// as well), and where both seats changed a field this seat's value was
// stored over the other's.
struct SharedEditMerge {
    QString code;
    QString client;        // name and surname
    QStringList taken;     // columns only the other seat changed
    QStringList overruled; // columns both changed: the other seat's value was replaced
};

// A change of this seat that another seat's change won over: fields this
// seat had changed and delivered that a pull replaced, a client this seat
// had changed that a pull deleted, or a client this seat deleted that came
// back because another seat changed it without knowing of the deletion.
struct LostChange {
    enum class Kind { Fields, Deleted, BroughtBack };
    Kind kind;
    QString code;
    QString client;     // name and surname
    QStringList fields; // of Fields: the columns that took the other seat's values
};

// Full pull (key empty or "0"): the shared base wins, rows are added,
// updated or deleted locally, except the clients in `protectedKeys` (whose
// push has not reached the shared base yet).
// The shared base keeps a change log; the local database remembers, per
// shared base, the last change it applied. A pull reads only the clients
// changed since then and compares their values exactly (blobs byte by byte).
// The first pull from a shared base this database has never synchronised
// with compares every row; when that base is empty it receives every local
// client instead, in one statement prepared once.
// The first pull reads both sides in batches ordered by code, so its memory
// does not grow with the register.
// Push (any other key): the one client is written to the shared base, or
// deleted there when it is gone locally. A shared row that changed since
// this seat read it (PendingSharedRow) is never written over blindly: the
// other seat's changes to fields this seat left alone are kept, there and
// here, and each such push is added to `merged`.
// An edit wins over a deletion made without knowing of it, in either order:
// a push of an edit brings back a client deleted elsewhere, and a push of a
// deletion keeps (and brings back here) a client changed elsewhere since
// this seat read it. What this seat delivered is remembered
// (RecordDeliveredChange); a later pull that takes it away, and a deletion
// here undone, are added to `lost`.
// What a pull adds to `moved` and `lost` is also kept in the local database
// with the pull's changes (KeepNotices) until the user has been told.
// Neither direction puts one person over another: a local client whose code
// the shared base gives to a different person (another creation date, or
// two of name, surname and birth date different; for a client created here
// and not yet in the shared base, any difference) moves to a new code with
// everything that carries its code, the shared person comes in under the
// old one, and the move is added to `moved`. A moved client is left waiting
// for its push here (a pull) or pushed at once (a push).
// Both databases need their synchronisation tables (EnsureSharedChangeLog,
// UpgradeProgramDatabase). Throws EDatabaseError when a row cannot be read
// or written.
void SyncTableRows(TIBTable* LocalTable, TIBTable* GeneralTable, const QString& key,
                   const QStringList& protectedKeys = {}, QList<ClientCodeChange>* moved = nullptr,
                   QList<SharedEditMerge>* merged = nullptr, QList<LostChange>* lost = nullptr);

// What a synchronisation is doing, for whoever shows it: how many clients
// of `total` the stage has done. Told with 0 as a stage begins and again as
// it goes; nothing is told when no one listens.
enum class SyncStage {
    Comparing, // a first pull compares every shared client with this database's
    Filling,   // an empty shared base receives this database's clients
    Reading,   // a later pull reads the clients changed in the shared base
    Pushing,   // clients changed here go to the shared base
};
using SyncProgressHook = std::function<void(SyncStage stage, qint64 done, qint64 total)>;
extern SyncProgressHook SyncProgress;
void TellSyncProgress(SyncStage stage, qint64 done, qint64 total);

// Why a push failed, in words for the user.
QString PlainPushFailure(const QString& engineMessage);
