// The row work of one synchronisation between the local client table and
// TABLE1 of the shared client base, on two open tables.
#pragma once

#include <QString>
#include <QStringList>

class TIBTable;

// Full pull (key empty or "0"): the shared base wins, rows are added or
// updated locally, and local rows the shared base lacks are deleted, except
// those in `protectedKeys` (clients whose push has not reached the shared
// base yet). An empty shared base instead receives every local row, so a
// freshly seeded base never wipes the register.
// Push (any other key): the one client is written to the shared base, or
// deleted there when it is gone locally.
// Rows are compared by their values, blobs by length and hash; only rows that
// differ are read whole and written. Values are copied as they stand, so dates
// keep their dates and the photo its bytes. Throws EDatabaseError when a row
// cannot be read or written.
void SyncTableRows(TIBTable* LocalTable, TIBTable* GeneralTable, const QString& key,
                   const QStringList& protectedKeys = {});

// Clients whose push to the shared base failed, kept in the per-user data
// folder until a later synchronisation delivers them.
QStringList PendingPushes();
void AddPendingPush(const QString& key);
void RemovePendingPush(const QString& key);
