#include "UniformSync.h"

#include "ClientCode.h"
#include "ClientStore.h"
#include "Filter.h"
#include "IBTable.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Blobs up to this size are compared within the digest of a full pull;
// longer ones (photos) byte by byte, row by row, when all else is equal.
const int InlineBlobBytes = 256;

struct Row {
    QString rowKey; // the database key, to write the row again
    QVariantList values;
};

QSqlQuery run(TIBDatabase* db, const QString& sql, const QVariantList& binds = {}) {
    return RunStatement(db, sql, binds, QStringLiteral("Cannot synchronise the client base"));
}

QStringList quoted(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << QuoteIdentifier(c);
    return out;
}

// Null and empty are different values; everything else compares as stored.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// The client card writes an empty text where nothing was stored; in telling
// what a seat changed, the two are the same.
bool sameOrBlank(const QVariant& a, const QVariant& b) {
    const auto blank = [](const QVariant& v) {
        return v.isNull() || ((v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) &&
                              v.toByteArray().isEmpty());
    };
    return sameValue(a, b) || (blank(a) && blank(b));
}

bool sameValues(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i]))
            return false;
    return true;
}

// The driver reads a blob into a buffer of tens of kilobytes and keeps that
// capacity; a batch of short blobs held as read would take a hundred times
// their size.
QVariant compact(const QVariant& value) {
    if (value.typeId() != QMetaType::QByteArray)
        return value;
    const QByteArray bytes = value.toByteArray();
    return QByteArray(bytes.constData(), bytes.size());
}

QSet<int> blobPositions(TIBDatabase* db, const QString& table, const QStringList& columns) {
    QSqlQuery q = run(db,
                      QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE = 261"),
                      {table.toUpper()});
    QSet<int> positions;
    while (q.next()) {
        const int i = columns.indexOf(q.value(0).toString(), 0);
        if (i >= 0)
            positions.insert(i);
    }
    return positions;
}

// One synchronisation's view of a table: its connection, name and columns.
struct Side {
    TIBDatabase* db;
    QString table;
    QStringList columns;

    QString name() const { return QuoteIdentifier(table); }
    QString keyColumn() const { return QuoteIdentifier(columns.front()); }

    // The rows whose key is exactly `key` (trimmed of blanks first when
    // asked); the key index finds the candidates, the comparison is here.
    QList<Row> rowsWithKey(const QString& key, bool trimStored) const {
        QString where = keyColumn() + QStringLiteral(" = CAST(? AS VARCHAR(255))");
        if (trimStored)
            where += QStringLiteral(" OR ") + keyColumn() + QStringLiteral(" STARTING WITH ' '");
        QSqlQuery q = run(db,
                          QStringLiteral("SELECT ") + quoted(columns).join(QStringLiteral(", ")) +
                              QStringLiteral(", ") + RowKeySelect() + QStringLiteral(" FROM ") + name() +
                              QStringLiteral(" WHERE ") + where,
                          {key});
        QList<Row> rows;
        while (q.next()) {
            const QString stored = q.value(0).toString();
            if ((trimStored ? stored.trimmed() : stored) != key)
                continue;
            Row row{q.value(columns.size()).toString().trimmed(), {}};
            for (int i = 0; i < columns.size(); ++i)
                row.values << q.value(i);
            rows << row;
        }
        return rows;
    }

    QVariantList readRow(const QString& rowKey) const {
        QSqlQuery q =
            run(db,
                QStringLiteral("SELECT ") + quoted(columns).join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM ") + name() + QStringLiteral(" WHERE ") + RowKeyCondition(),
                {rowKey});
        if (!q.next())
            RaiseDatabaseError(QStringLiteral("Cannot read a row of ") + table, q.lastError());
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << q.value(i);
        return values;
    }

    QString insertSql() const {
        return QStringLiteral("INSERT INTO ") + name() + QStringLiteral(" (") +
               quoted(columns).join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    void insert(const QVariantList& values) const { run(db, insertSql(), values); }

    void update(const QVariantList& values, const QString& rowKey) const {
        QStringList sets;
        for (int i = 1; i < columns.size(); ++i)
            sets << QuoteIdentifier(columns[i]) + QStringLiteral(" = ?");
        run(db,
            QStringLiteral("UPDATE ") + name() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + RowKeyCondition(),
            values.mid(1) + QVariantList{rowKey});
    }

    void remove(const QString& rowKey) const {
        run(db, QStringLiteral("DELETE FROM ") + name() + QStringLiteral(" WHERE ") + RowKeyCondition(),
            {rowKey});
    }

    // The rows whose key lies after `after` (from the first when null) up to
    // `upTo` (to the last when null), each reduced to what tells rows apart
    // without reading photos: all values, each blob as its length and, when
    // short, its bytes. The bytes come as text of one Latin-1 character per
    // byte, which carries every byte as it is: read as a blob, each short
    // blob cost the engine a copy and the driver a blob of its own to open,
    // and that was most of a first pull.
    QHash<QString, Row> digests(const QSet<int>& blobs, const QVariant& after, const QVariant& upTo) const {
        QStringList items;
        for (int i = 0; i < columns.size(); ++i) {
            const QString c = QuoteIdentifier(columns[i]);
            items << (blobs.contains(i)
                          ? QStringLiteral("OCTET_LENGTH(%1), CASE WHEN OCTET_LENGTH(%1) <= %2 "
                                           "THEN CAST(CAST(%1 AS VARCHAR(%2) CHARACTER SET OCTETS) "
                                           "AS VARCHAR(%2) CHARACTER SET ISO8859_1) END")
                                .arg(c)
                                .arg(InlineBlobBytes)
                          : c);
        }
        QStringList range;
        QVariantList binds;
        if (!after.isNull()) {
            range << keyColumn() + QStringLiteral(" > ?");
            binds << after;
        }
        if (!upTo.isNull()) {
            range << keyColumn() + QStringLiteral(" <= ?");
            binds << upTo;
        }
        QSqlQuery q =
            run(db,
                QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                    RowKeySelect() + QStringLiteral(" FROM ") + name() +
                    (range.isEmpty() ? QString()
                                     : QStringLiteral(" WHERE ") + range.join(QStringLiteral(" AND "))),
                binds);
        const int width = columns.size() + blobs.size();
        QHash<QString, Row> rows;
        while (q.next()) {
            Row row{q.value(width).toString().trimmed(), {}};
            row.values.reserve(width);
            for (int i = 0; i < width; ++i)
                row.values << compact(q.value(i));
            const QString key = row.values.front().toString();
            if (!rows.contains(key))
                rows.insert(key, std::move(row));
        }
        return rows;
    }

    // The key `count` rows after `after` in key order (from the first when
    // null): where a batch of that many rows ends. Null past the last row.
    QVariant keyAfter(const QVariant& after, int count) const {
        QSqlQuery q =
            run(db,
                QStringLiteral("SELECT ") + keyColumn() + QStringLiteral(" FROM ") + name() +
                    (after.isNull() ? QString()
                                    : QStringLiteral(" WHERE ") + keyColumn() + QStringLiteral(" > ?")) +
                    QStringLiteral(" ORDER BY ") + keyColumn() + QStringLiteral(" ROWS %1 TO %1").arg(count),
                after.isNull() ? QVariantList() : QVariantList{after});
        return q.next() ? q.value(0) : QVariant();
    }

    int column(const char* name) const {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Whether two rows with the same code describe the same person: a client's
// creation date never changes, and an edit elsewhere corrects at most one of
// name, surname and birth date at a time; two of them different is another
// person (a relative, say). `at` maps a column to its place in the values
// (digests carry blobs in two places).
bool samePerson(
    const Side& side, const QVariantList& a, const QVariantList& b,
    const std::function<int(int)>& at = [](int i) { return i; }) {
    const int created = side.column("DATECREATE");
    if (created >= 0 && !sameValue(a.value(at(created)), b.value(at(created))))
        return false;
    int different = 0;
    for (const char* name : {"NAME", "SURNAME", "BIRTHDAY"}) {
        const int i = side.column(name);
        if (i >= 0 && !sameValue(a.value(at(i)), b.value(at(i))))
            ++different;
    }
    return different <= 1;
}

QString personName(const Side& side, const QVariantList& values) {
    QStringList parts;
    for (const char* name : {"NAME", "SURNAME"}) {
        const int i = side.column(name);
        if (i >= 0)
            parts << values.value(i).toString().trimmed();
    }
    return parts.join(QLatin1Char(' ')).trimmed();
}

// ---- the change log of the shared base

const char* const LogTable = "TABLE1_CHANGES";
const char* const LogGenerator = "GEN_TABLE1_CHANGE";
const char* const LogTrigger = "TABLE1_CHANGE_LOG";
const char* const IdentityTable = "TABLE1_BASE";
// The counter every user of the shared base takes new client codes from.
const char* const CodeGenerator = "GEN_CLIENT_CODE";

bool exists(TIBDatabase* db, const char* catalog, const char* column, const char* name) {
    QSqlQuery q = run(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(catalog), QLatin1String(column)),
        {QString::fromLatin1(name)});
    return q.next();
}

void createUnlessThere(TIBDatabase* db, const char* catalog, const char* column, const char* name,
                       const QString& ddl) {
    if (!exists(db, catalog, column, name))
        run(db, ddl);
}

// What the local database remembers of its pulls from one shared base: the
// last change applied, and the oldest transaction that was still running on
// the base when the pull began. Changes of such transactions may have been
// invisible to that pull, so the next one looks at them again.
struct LocalState {
    bool known = false;
    qint64 lastChange = 0;
    qint64 oldestActive = 0;
};

QHash<QString, LocalState> readLocalStates(TIBDatabase* local) {
    QSqlQuery q =
        run(local,
            QStringLiteral("SELECT \"BASE_ID\", \"LAST_CHANGE\", \"OLDEST_ACTIVE\" FROM \"UNIFORM_SYNC\""));
    QHash<QString, LocalState> states;
    while (q.next())
        states.insert(q.value(0).toString().trimmed(),
                      {true, q.value(1).toLongLong(), q.value(2).toLongLong()});
    return states;
}

void writeLocalState(TIBDatabase* local, const QString& baseId, qint64 lastChange, qint64 oldestActive) {
    run(local,
        QStringLiteral(
            "UPDATE OR INSERT INTO \"UNIFORM_SYNC\" (\"BASE_ID\", \"LAST_CHANGE\", \"OLDEST_ACTIVE\") "
            "VALUES (?, ?, ?) MATCHING (\"BASE_ID\")"),
        {baseId, lastChange, oldestActive});
}

// The shared base's identity, the oldest transaction running when this
// pull's transaction began, and the changes since `since`, in one query.
struct Changes {
    QString baseId;
    qint64 oldestActive = 0;
    qint64 ownTransaction = 0;
    qint64 lastChange = 0;
    QStringList keys; // each changed key once, as stored
};

Changes readChanges(TIBDatabase* general, const LocalState& since) {
    const qint64 none = std::numeric_limits<qint64>::max();
    QSqlQuery q =
        run(general,
            QStringLiteral("SELECT B.\"BASE_ID\", T.MON$OLDEST_ACTIVE, CURRENT_TRANSACTION, L.\"CHANGE_NO\", "
                           "L.\"CODE_CLIENT\" "
                           "FROM \"%1\" B "
                           "JOIN MON$TRANSACTIONS T ON T.MON$TRANSACTION_ID = CURRENT_TRANSACTION "
                           "LEFT JOIN \"%2\" L ON L.\"CHANGE_NO\" > ? OR L.\"TXN\" >= ?")
                .arg(QLatin1String(IdentityTable), QLatin1String(LogTable)),
            {since.known ? since.lastChange : none, since.known ? since.oldestActive : none});
    Changes changes;
    changes.lastChange = since.lastChange;
    QSet<QString> seen;
    while (q.next()) {
        changes.baseId = q.value(0).toString().trimmed();
        changes.oldestActive = q.value(1).toLongLong();
        changes.ownTransaction = q.value(2).toLongLong();
        if (q.value(3).isNull())
            continue;
        changes.lastChange = std::max(changes.lastChange, q.value(3).toLongLong());
        const QString key = q.value(4).toString();
        if (!seen.contains(key)) {
            seen.insert(key);
            changes.keys << key;
        }
    }
    if (changes.baseId.isEmpty())
        throw EDatabaseError(QStringLiteral("The shared client base has no identity"));
    // When no other transaction was running, the next pull need look again
    // only at transactions after this one: this pull saw everything before
    // it, and its own changes (a fill) are already here.
    if (changes.oldestActive >= changes.ownTransaction)
        changes.oldestActive = changes.ownTransaction + 1;
    return changes;
}

qint64 currentChange(TIBDatabase* general) {
    QSqlQuery q =
        run(general,
            QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(QLatin1String(LogGenerator)));
    q.next();
    return q.value(0).toLongLong();
}

// ---- a person who carries another person's code

// Moves the local client `mine` to a new code with every row that carries
// its code, and brings the shared person `theirs` in under the old one. The
// moved client waits for its push; in the caller's local transaction.
ClientCodeChange moveAside(const Side& local, const Side& general, const Row& mine, const Row& theirs) {
    const QString oldCode = mine.values.front().toString();
    ClientCodeChange change{oldCode, ReserveClientCode(local.db, general.db),
                            personName(general, theirs.values), personName(local, mine.values)};
    run(local.db,
        QStringLiteral("UPDATE ") + local.name() + QStringLiteral(" SET ") + local.keyColumn() +
            QStringLiteral(" = ? WHERE ") + RowKeyCondition(),
        {change.newCode, mine.rowKey});
    MoveClientRows(local.db, oldCode, change.newCode);
    local.insert(theirs.values);
    RemovePendingPush(local.db, oldCode);
    RecordPendingPush(local.db, change.newCode, true);
    return change;
}

// ---- pull

// What a pull knows of this seat's delivered changes (by trimmed key), and
// what it found taken away by another seat.
struct DeliveredView {
    QHash<QString, DeliveredChange> kept;
    QList<LostChange> lost;
};

// The place of a column named in upper case; -1 when there is none.
int columnIndex(const Side& side, const QString& name) {
    for (int i = 0; i < side.columns.size(); ++i)
        if (side.columns[i].toUpper() == name)
            return i;
    return -1;
}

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

void pull(const Side& local, const Side& general, const QStringList& protectedKeys,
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

// ---- push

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
        InOwnTransaction(general.db, [&] {
            InOwnTransaction(local.db, [&] { pull(local, general, protectedKeys, changes, losses); });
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

void EnsureSharedChangeLog(TIBDatabase* general) {
    if (exists(general, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", LogTrigger) &&
        exists(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", CodeGenerator)) {
        QSqlQuery q = run(general, QStringLiteral("SELECT 1 FROM \"%1\"").arg(QLatin1String(IdentityTable)));
        if (q.next())
            return;
    }
    createUnlessThere(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", LogGenerator,
                      QStringLiteral("CREATE GENERATOR \"%1\"").arg(QLatin1String(LogGenerator)));
    createUnlessThere(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", CodeGenerator,
                      QStringLiteral("CREATE GENERATOR \"%1\"").arg(QLatin1String(CodeGenerator)));
    createUnlessThere(general, "RDB$RELATIONS", "RDB$RELATION_NAME", LogTable,
                      QStringLiteral("CREATE TABLE \"%1\" (\"CHANGE_NO\" BIGINT NOT NULL PRIMARY KEY, "
                                     "\"CODE_CLIENT\" VARCHAR(255) NOT NULL, \"TXN\" BIGINT NOT NULL)")
                          .arg(QLatin1String(LogTable)));
    createUnlessThere(general, "RDB$INDICES", "RDB$INDEX_NAME", "IX_TABLE1_CHANGES_TXN",
                      QStringLiteral("CREATE INDEX \"IX_TABLE1_CHANGES_TXN\" ON \"%1\" (\"TXN\")")
                          .arg(QLatin1String(LogTable)));
    createUnlessThere(general, "RDB$RELATIONS", "RDB$RELATION_NAME", IdentityTable,
                      QStringLiteral("CREATE TABLE \"%1\" (\"BASE_ID\" VARCHAR(40) NOT NULL)")
                          .arg(QLatin1String(IdentityTable)));
    // Every insert, update and delete of a client leaves its key in the log;
    // a changed key leaves both.
    createUnlessThere(
        general, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", LogTrigger,
        QStringLiteral("CREATE TRIGGER \"%1\" FOR \"TABLE1\" AFTER INSERT OR UPDATE OR DELETE AS "
                       "BEGIN "
                       "  IF (NOT INSERTING) THEN "
                       "    INSERT INTO \"%2\" VALUES (GEN_ID(\"%3\", 1), OLD.\"CODE_CLIENT\", "
                       "CURRENT_TRANSACTION); "
                       "  IF (INSERTING OR (UPDATING AND NEW.\"CODE_CLIENT\" IS DISTINCT FROM "
                       "OLD.\"CODE_CLIENT\")) THEN "
                       "    INSERT INTO \"%2\" VALUES (GEN_ID(\"%3\", 1), NEW.\"CODE_CLIENT\", "
                       "CURRENT_TRANSACTION); "
                       "END")
            .arg(QLatin1String(LogTrigger), QLatin1String(LogTable), QLatin1String(LogGenerator)));
    // The identity is made here and not in the seed: every copy of the seed
    // is a base of its own.
    run(general,
        QStringLiteral("INSERT INTO \"%1\" (\"BASE_ID\") SELECT UUID_TO_CHAR(GEN_UUID()) FROM RDB$DATABASE "
                       "WHERE NOT EXISTS (SELECT 1 FROM \"%1\")")
            .arg(QLatin1String(IdentityTable)));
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

qint64 ReserveSharedClientNumber(TIBDatabase* general, qint64 floor) {
    // Each call moves the counter and gets a value nobody else gets; one
    // below the floor is moved up to it in a second step.
    const auto step = [general](qint64 by) {
        QSqlQuery q = run(general, QStringLiteral("SELECT GEN_ID(\"%1\", %2) FROM RDB$DATABASE")
                                       .arg(QLatin1String(CodeGenerator))
                                       .arg(by));
        if (!q.next())
            RaiseDatabaseError(QStringLiteral("Cannot take a client code"), q.lastError());
        return q.value(0).toLongLong();
    };
    const qint64 taken = step(1);
    return taken >= floor ? taken : step(floor - taken);
}
