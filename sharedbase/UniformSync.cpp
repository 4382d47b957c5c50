// The synchronisation of the client table with the shared base: a pull of
// every change, or the push of one client's.
#include "UniformSync.h"

#include "ClientStore.h"
#include "IBTable.h"
#include "UniformNotices.h"
#include "UniformPull.h"
#include "UniformRows.h"

using namespace UniformRows;

namespace {

// This seat's row with the other seats' edits taken in, column by column
// against the row as this seat read it: a field only they changed takes
// their value, a field both changed keeps this seat's. Without the row as
// read nothing can be told apart and this seat's row stands.
SharedEditMerge mergeEdits(const Side& side, QVariantList& values, const QVariantList& theirs,
                           const QVariantMap& read) {
    SharedEditMerge merge;
    if (read.isEmpty())
        return merge;
    for (int i = 1; i < side.columns.size(); ++i) {
        const auto was = read.constFind(side.columns[i].toUpper());
        if (was == read.cend() || sameOrBlank(values[i], theirs[i]) || sameOrBlank(theirs[i], *was))
            continue;
        if (sameOrBlank(values[i], *was)) {
            values[i] = theirs[i];
            merge.taken << side.columns[i];
        } else
            merge.overruled << side.columns[i];
    }
    return merge;
}

// The row as read, in the order of the columns; a column it lacks has this
// seat's value.
QVariantList inColumnOrder(const Side& side, const QVariantMap& read, const QVariantList& mine) {
    QVariantList values = mine;
    for (int i = 0; i < side.columns.size(); ++i)
        if (const auto was = read.constFind(side.columns[i].toUpper()); was != read.cend())
            values[i] = *was;
    return values;
}

// The fields this seat changed since it read the row, with its values.
QVariantMap changedHere(const Side& side, const QVariantList& mine, const QVariantMap& read) {
    QVariantMap fields;
    for (int i = 1; i < side.columns.size(); ++i) {
        const QString column = side.columns[i].toUpper();
        if (const auto was = read.constFind(column); was != read.cend() && !sameOrBlank(mine[i], *was))
            fields.insert(column, mine[i]);
    }
    return fields;
}

// Whether the shared row changed since this seat read it.
bool changedSince(const Side& side, const QVariantList& theirs, const QVariantMap& read) {
    for (int i = 1; i < side.columns.size(); ++i)
        if (const auto was = read.constFind(side.columns[i].toUpper());
            was != read.cend() && !sameOrBlank(theirs[i], *was))
            return true;
    return false;
}

void push(const Side& local, const Side& general, const QString& key, QList<ClientCodeChange>& moved,
          QList<SharedEditMerge>& merged, QList<LostChange>& lost) {
    const QList<Row> mine = local.rowsWithKey(key, true);
    const QList<Row> theirs = general.rowsWithKey(key, false);
    // A client created here that the shared base has never had: a row there
    // with its code belongs to someone else, unless it is this very client
    // (its push went through but was not yet marked done).
    const bool newHere = IsNewPendingClient(local.db, key);
    if (!mine.isEmpty()) {
        const QVariantMap read = newHere ? QVariantMap() : PendingSharedRow(local.db, key);
        // The shared row is still the person this seat read when it differs
        // from that row as one edit elsewhere would.
        const QVariantList before =
            read.isEmpty() ? mine.front().values : inColumnOrder(local, read, mine.front().values);
        // A client deleted elsewhere comes back with this seat's edit: the
        // deleting seat hears of it at its next pull.
        if (theirs.isEmpty())
            general.insert(mine.front().values);
        else if (sameValues(mine.front().values, theirs.front().values)) {
            // Delivered already (the push went through but was not marked done).
        } else if (!newHere && samePerson(local, before, theirs.front().values)) {
            QVariantList values = mine.front().values;
            SharedEditMerge merge = mergeEdits(local, values, theirs.front().values, read);
            if (!sameValues(values, theirs.front().values))
                general.update(values, theirs.front().rowKey);
            if (!merge.taken.isEmpty())
                InOwnTransaction(local.db, [&] { local.update(values, mine.front().rowKey); });
            if (!merge.taken.isEmpty() || !merge.overruled.isEmpty()) {
                merge.code = key;
                merge.client = personName(local, values);
                merged << merge;
            }
        } else {
            InOwnTransaction(local.db,
                             [&] { moved << moveAside(local, general, mine.front(), theirs.front()); });
            QVariantList values = mine.front().values;
            values[0] = moved.back().newCode;
            general.insert(values);
            return;
        }
        RecordDeliveredChange(local.db, key, {false, changedHere(local, mine.front().values, read)});
    } else if (!theirs.isEmpty() && !newHere) {
        const QVariantMap read = PendingSharedRow(local.db, key);
        if (!read.isEmpty() && changedSince(local, theirs.front().values, read)) {
            // Another seat changed the client after this seat read it: its
            // edit wins over a deletion that did not know of it, and the
            // client comes back here.
            InOwnTransaction(local.db, [&] {
                local.insert(theirs.front().values);
                ReplaceDeliveredChange(local.db, key, {});
            });
            lost << LostChange{
                LostChange::Kind::BroughtBack, key, personName(general, theirs.front().values), {}};
        } else {
            general.remove(theirs.front().rowKey);
            RecordDeliveredChange(local.db, key, {true, {}});
        }
    }
}

} // namespace

SyncProgressHook SyncProgress;

void TellSyncProgress(SyncStage stage, qint64 done, qint64 total) {
    if (SyncProgress)
        SyncProgress(stage, done, total);
}

void SyncTableRows(TIBTable* LocalTable, TIBTable* GeneralTable, const QString& key,
                   const QStringList& protectedKeys, QList<ClientCodeChange>* moved,
                   QList<SharedEditMerge>* merged, QList<LostChange>* lost) {
    const QStringList columns = LocalTable->FieldNames();
    if (columns.isEmpty())
        return;
    const Side local{LocalTable->Database(), LocalTable->TableName, columns};
    const Side general{GeneralTable->Database(), GeneralTable->TableName, columns};
    QList<ClientCodeChange> changes;
    QList<SharedEditMerge> merges;
    QList<LostChange> losses;
    if (key.isEmpty() || key == QLatin1String("0")) {
        // The log and the rows are read in one snapshot of the shared base,
        // and the local rows change together with the remembered position.
        // What the user is to hear of is kept with the changes it tells of.
        InOwnTransaction(general.db, [&] {
            InOwnTransaction(local.db, [&] {
                PullSharedClients(local, general, protectedKeys, changes, losses);
                KeepNotices(local.db, changes, losses);
            });
        });
    } else
        push(local, general, key, changes, merges, losses);
    if (moved)
        *moved << changes;
    if (merged)
        *merged << merges;
    if (lost)
        *lost << losses;
}

QString PlainPushFailure(const QString& engineMessage) {
    if (engineMessage.contains(QLatin1String("transliterate"), Qt::CaseInsensitive) ||
        engineMessage.contains(QLatin1String("Malformed string"), Qt::CaseInsensitive))
        return QStringLiteral(
            "The shared client base cannot store some of the characters of this client's data.");
    if (engineMessage.contains(QLatin1String("truncation"), Qt::CaseInsensitive))
        return QStringLiteral("A value of this client is longer than the shared client base allows.");
    return engineMessage;
}
