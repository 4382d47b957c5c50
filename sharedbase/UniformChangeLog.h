// The shared base's change log: every change of a client leaves its code
// there, and the local database remembers how far it has read it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TIBDatabase;

// Adds the change log (a generator, a log table filled by triggers on
// TABLE1, and the base's own identity) and the counter of client codes to
// a shared base that lacks them. Runs
// its own transactions, so call it outside one.
void EnsureSharedChangeLog(TIBDatabase* general);

// A client number above `floor` that no other user of the shared base can
// be given: taken from the base's own counter, which moves for every caller
// at once whatever transactions are running.
qint64 ReserveSharedClientNumber(TIBDatabase* general, qint64 floor);

namespace UniformRows {

// What the local database remembers of its pulls from one shared base: the
// last change applied, and the oldest transaction that was still running on
// the base when the pull began. Changes of such transactions may have been
// invisible to that pull, so the next one looks at them again.
struct LocalState {
    bool known = false;
    qint64 lastChange = 0;
    qint64 oldestActive = 0;
};

QHash<QString, LocalState> readLocalStates(TIBDatabase* local);
void writeLocalState(TIBDatabase* local, const QString& baseId, qint64 lastChange, qint64 oldestActive);

// The shared base's identity, the oldest transaction running when this
// pull's transaction began, and the changes since `since`, in one query.
struct Changes {
    QString baseId;
    qint64 oldestActive = 0;
    qint64 ownTransaction = 0;
    qint64 lastChange = 0;
    QStringList keys; // each changed key once, as stored
};

Changes readChanges(TIBDatabase* general, const LocalState& since);
// The number of the shared base's last change.
qint64 currentChange(TIBDatabase* general);

} // namespace UniformRows
