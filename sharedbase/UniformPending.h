// The clients whose change has not reached the shared client base yet.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TIBDatabase;

// Kept in the local database (UNIFORM_PENDING). A client operation records
// its client in the same transaction as the change itself, so no crash can
// store the one without the other; a new client is marked as such until its
// first push succeeds.
QStringList PendingPushes(TIBDatabase* local);
// `sharedRow` is the client's stored row as it was before this change, by
// column name: what the shared base held when this seat last read it, so
// that the push can tell the other seats' edits from this seat's. A client
// already waiting keeps what was recorded first.
void RecordPendingPush(TIBDatabase* local, const QString& key, bool newClient = false,
                       const QVariantMap& sharedRow = {});
// The row recorded with the client's first waiting change; empty when none
// was (a new client, or one recorded by an older version).
QVariantMap PendingSharedRow(TIBDatabase* local, const QString& key);
void RemovePendingPush(TIBDatabase* local, const QString& key);
// True when `key` is a client created here that has not reached the shared
// base yet.
bool IsNewPendingClient(TIBDatabase* local, const QString& key);
// Moves the clients an older version listed in UniformPending.txt into the
// local database and removes the file.
void AdoptPendingFile(TIBDatabase* local);
// Marks a pending client as reported to the user; true the first time.
bool FirstReportOfPendingPush(const QString& key);

// What this seat's delivered changes of a client gave the shared base: the
// values of the fields it changed, or that it deleted the client. A later
// pull that takes them away tells the user that another seat's change won.
struct DeliveredChange {
    bool deleted = false;
    QVariantMap fields; // by column name
};
// Adds to what is kept of the client: a deletion replaces it, changed
// fields join those kept (taking their new values).
void RecordDeliveredChange(TIBDatabase* local, const QString& key, const DeliveredChange& change);
// What is kept, by client key.
QHash<QString, DeliveredChange> DeliveredChanges(TIBDatabase* local);
// Keeps `change` for the client in place of what was kept; nothing when it
// holds nothing.
void ReplaceDeliveredChange(TIBDatabase* local, const QString& key, const DeliveredChange& change);
// Forgets every delivered change (they were made to another shared base).
void ForgetDeliveredChanges(TIBDatabase* local);

// Values by name as they are kept in a blob: as Qt writes a map of values,
// so each keeps its type and its null, in a stream version fixed so that
// later Qt versions read it alike. A damaged record reads as an empty map.
QByteArray PackedValues(const QVariantMap& values);
QVariantMap UnpackedValues(const QByteArray& bytes);
