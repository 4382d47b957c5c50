// The clients whose change has not reached the shared client base yet.
#pragma once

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
