// What a pull has to tell the user, kept in the local database until it has
// been told.
#pragma once

#include "UniformSync.h"

#include <QList>
#include <optional>

class TIBDatabase;

// One notice: a change of this seat that another seat's change replaced, or
// a client that moved to a new code.
struct KeptNotice {
    qint64 id = 0;
    std::optional<LostChange> lost;
    std::optional<ClientCodeChange> moved;
};

// Stores the notices in UNIFORM_NOTICES on the caller's transaction, so that
// they are kept exactly when the changes they tell of are.
void KeepNotices(TIBDatabase* local, const QList<ClientCodeChange>& moved, const QList<LostChange>& lost);
// The notices kept, oldest first.
QList<KeptNotice> KeptNotices(TIBDatabase* local);
// Removes the notices `ids` once they have been told.
void ForgetNotices(TIBDatabase* local, const QList<qint64>& ids);
