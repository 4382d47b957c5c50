// The clients whose change has not reached the shared client base yet.
#pragma once

#include <QString>
#include <QStringList>

class TIBDatabase;

// Kept in the local database (UNIFORM_PENDING). A client operation records
// its client in the same transaction as the change itself, so no crash can
// store the one without the other; a new client is marked as such until its
// first push succeeds.
QStringList PendingPushes(TIBDatabase* local);
void RecordPendingPush(TIBDatabase* local, const QString& key, bool newClient = false);
void RemovePendingPush(TIBDatabase* local, const QString& key);
// True when `key` is a client created here that has not reached the shared
// base yet.
bool IsNewPendingClient(TIBDatabase* local, const QString& key);
// Moves the clients an older version listed in UniformPending.txt into the
// local database and removes the file.
void AdoptPendingFile(TIBDatabase* local);
// Marks a pending client as reported to the user; true the first time.
bool FirstReportOfPendingPush(const QString& key);
