// A pull: the shared clients changed since the last pull, or every client
// at the first, made the same here; an empty shared base filled from here.
#include "UniformPull.h"

#include "Database.h"
#include "UniformChangeLog.h"
#include "UniformRows.h"

#include <QSqlError>
#include <algorithm>

using namespace UniformRows;

namespace {

// What a pull knows of this seat's delivered changes (by trimmed key), and
// what it found taken away by another seat.
struct DeliveredView {
    QHash<QString, DeliveredChange> kept;
    QList<LostChange> lost;
};

// Notes what of this seat's delivered change of `key` the shared rows are
// about to take away here, and keeps the rest.
void noteLost(const Side& local, DeliveredView& view, const QString& key, const QList<Row>& mine,
              const QList<Row>& theirs) {
    const auto kept = view.kept.constFind(key);
    if (kept == view.kept.cend())
        return;
    DeliveredChange left = *kept;
    if (theirs.isEmpty() && !mine.isEmpty() && !left.deleted) {
        view.lost << LostChange{LostChange::Kind::Deleted, key, personName(local, mine.front().values), {}};
        left = {};
    } else if (!theirs.isEmpty() && left.deleted) {
        view.lost << LostChange{
            LostChange::Kind::BroughtBack, key, personName(local, theirs.front().values), {}};
        left = {};
    } else if (!theirs.isEmpty() && !mine.isEmpty()) {
        QStringList fields;
        for (auto field = left.fields.begin(); field != left.fields.end();) {
            const int i = columnIndex(local, field.key());
            if (i > 0 && sameOrBlank(mine.front().values[i], *field) &&
                !sameOrBlank(theirs.front().values[i], *field)) {
                fields << local.columns[i];
                field = left.fields.erase(field);
            } else
                ++field;
        }
        if (fields.isEmpty())
            return;
        view.lost << LostChange{LostChange::Kind::Fields, key, personName(local, theirs.front().values),
                                fields};
    } else
        return;
    view.kept.insert(key, left);
    ReplaceDeliveredChange(local.db, key, left);
}

// Makes the local rows with `key` equal to the shared ones.
void applyKey(const Side& local, const Side& general, const QString& key, QSet<QString>& guarded,
              QList<ClientCodeChange>& moved, DeliveredView* delivered = nullptr) {
    const QList<Row> theirs = general.rowsWithKey(key, false);
    const QList<Row> mine = local.rowsWithKey(key, false);
    if (delivered)
        noteLost(local, *delivered, key.trimmed(), mine, theirs);
    if (theirs.isEmpty()) {
        for (const Row& row : mine)
            local.remove(row.rowKey);
        return;
    }
    if (mine.isEmpty())
        local.insert(theirs.front().values);
    else if (!sameValues(mine.front().values, theirs.front().values)) {
        if (samePerson(local, mine.front().values, theirs.front().values))
            local.update(theirs.front().values, mine.front().rowKey);
        else {
            moved << moveAside(local, general, mine.front(), theirs.front());
            guarded.insert(moved.back().newCode);
        }
    }
}

// Progress is told every this many clients.
const qint64 ProgressStep = 250;

qint64 rowCount(const Side& side) {
    QSqlQuery q = run(side.db, QStringLiteral("SELECT COUNT(*) FROM ") + side.name());
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Every local client into an empty shared base: one statement, prepared
// once, in the caller's transaction.
void fill(const Side& local, const Side& general) {
    const qint64 total = SyncProgress ? rowCount(local) : 0;
    TellSyncProgress(SyncStage::Filling, 0, total);
    QSqlQuery read =
        run(local.db, QStringLiteral("SELECT ") + quoted(local.columns).join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM ") + local.name());
    QSqlQuery write(general.db->Sql());
    if (!write.prepare(general.insertSql()))
        RaiseDatabaseError(QStringLiteral("Cannot write ") + general.table, write.lastError());
    qint64 done = 0;
    while (read.next()) {
        for (int i = 0; i < local.columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            RaiseDatabaseError(QStringLiteral("Cannot write ") + general.table, write.lastError());
        if (++done % ProgressStep == 0)
            TellSyncProgress(SyncStage::Filling, done, std::max(done, total));
    }
    TellSyncProgress(SyncStage::Filling, done, std::max(done, total));
}

// Rows of one batch of the first pull are compared in memory; this many
// shared rows make a batch.
const int PullBatchRows = 2000;

// One batch of a first pull: the rows of both sides with keys in the same
// range. A row missing on one side is looked up there by its key before it
// is added or deleted, so the result stays exact should the two sides order
// some keys differently.
void pullBatch(const Side& local, const Side& general, const QSet<int>& blobs, const QVariant& after,
               const QVariant& upTo, QSet<QString>& guarded, QList<ClientCodeChange>& moved, qint64& done,
               qint64 total) {
    const QHash<QString, Row> theirs = general.digests(blobs, after, upTo);
    const QHash<QString, Row> mine = local.digests(blobs, after, upTo);
    // Where each column's value stands in a digest.
    const auto at = [&blobs](int column) {
        int place = column;
        for (int b : blobs)
            if (b < column)
                ++place;
        return place;
    };
    for (auto it = mine.cbegin(); it != mine.cend(); ++it)
        if (!theirs.contains(it.key()) && !guarded.contains(it.key().trimmed()) &&
            general.rowsWithKey(it.key(), false).isEmpty())
            local.remove(it->rowKey);
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        // A row missing here costs reads of its own: the count moves on
        // within the batch.
        if (++done % ProgressStep == 0)
            TellSyncProgress(SyncStage::Comparing, std::min(done, total), total);
        if (guarded.contains(it.key().trimmed()))
            continue;
        const auto own = mine.constFind(it.key());
        if (own == mine.cend()) {
            const QList<Row> elsewhere = local.rowsWithKey(it.key(), false);
            if (elsewhere.isEmpty())
                local.insert(general.readRow(it->rowKey));
            else
                applyKey(local, general, it.key(), guarded, moved);
            continue;
        }
        if (sameValues(own->values, it->values)) {
            // Long blobs of the same length: their bytes decide.
            bool longBlobs = false;
            for (int b : blobs)
                longBlobs = longBlobs || it->values[at(b)].toLongLong() > InlineBlobBytes;
            if (!longBlobs)
                continue;
            const QVariantList full = general.readRow(it->rowKey);
            if (sameValues(local.readRow(own->rowKey), full))
                continue;
            local.update(full, own->rowKey);
            continue;
        }
        if (!samePerson(local, own->values, it->values, at)) {
            moved << moveAside(local, general, Row{own->rowKey, local.readRow(own->rowKey)},
                               Row{it->rowKey, general.readRow(it->rowKey)});
            guarded.insert(moved.back().newCode);
            continue;
        }
        local.update(general.readRow(it->rowKey), own->rowKey);
    }
}

// A database never synchronised with this shared base: every row compared,
// a batch of keys at a time.
void fullPull(const Side& local, const Side& general, QSet<QString>& guarded,
              QList<ClientCodeChange>& moved) {
    const QSet<int> blobs = blobPositions(general.db, general.table, general.columns);
    const qint64 total = SyncProgress ? rowCount(general) : 0;
    TellSyncProgress(SyncStage::Comparing, 0, total);
    QVariant after;
    qint64 done = 0;
    for (;;) {
        const QVariant upTo = general.keyAfter(after, PullBatchRows);
        pullBatch(local, general, blobs, after, upTo, guarded, moved, done, total);
        if (upTo.isNull()) {
            TellSyncProgress(SyncStage::Comparing, total, total);
            return;
        }
        after = upTo;
    }
}

} // namespace

void PullSharedClients(const Side& local, const Side& general, const QStringList& protectedKeys,
                       QList<ClientCodeChange>& moved, QList<LostChange>& lost) {
    QSet<QString> guarded(protectedKeys.cbegin(), protectedKeys.cend());
    const QHash<QString, LocalState> states = readLocalStates(local.db);
    // Usually this database knows one shared base: its changes come with
    // the base's identity in the same query.
    Changes changes = readChanges(general.db, states.size() == 1 ? states.cbegin().value() : LocalState());
    const LocalState known = states.value(changes.baseId);
    if (!known.known) {
        // What was delivered to another base is nothing this one can take away.
        ForgetDeliveredChanges(local.db);
        QSqlQuery any = run(general.db, QStringLiteral("SELECT FIRST 1 1 FROM ") + general.name());
        if (any.next()) {
            changes.lastChange = currentChange(general.db);
            fullPull(local, general, guarded, moved);
        } else {
            fill(local, general);
            // The fill's own changes need no second look.
            changes.lastChange = currentChange(general.db);
        }
    } else {
        if (states.size() != 1)
            changes = readChanges(general.db, known);
        const qint64 total = changes.keys.size();
        TellSyncProgress(SyncStage::Reading, 0, total);
        DeliveredView delivered{
            changes.keys.isEmpty() ? QHash<QString, DeliveredChange>() : DeliveredChanges(local.db), {}};
        qint64 done = 0;
        for (const QString& key : changes.keys) {
            if (!guarded.contains(key.trimmed()))
                applyKey(local, general, key, guarded, moved, &delivered);
            if (++done % ProgressStep == 0)
                TellSyncProgress(SyncStage::Reading, done, total);
        }
        lost << delivered.lost;
        TellSyncProgress(SyncStage::Reading, total, total);
        if (changes.keys.isEmpty() && known.oldestActive == changes.oldestActive)
            return; // nothing changed, nothing to remember
    }
    writeLocalState(local.db, changes.baseId, changes.lastChange, changes.oldestActive);
}
