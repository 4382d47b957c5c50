// The rows of the client table on either side of a synchronisation: read by
// key, written, compared, and the person they describe.
#include "UniformRows.h"

#include "ClientCode.h"
#include "ClientStore.h"
#include "Database.h"
#include "Filter.h"
#include "IBTable.h"
#include "UniformPending.h"

#include <QSqlError>

namespace UniformRows {

QSqlQuery run(TIBDatabase* db, const QString& sql, const QVariantList& binds) {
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

QList<Row> Side::rowsWithKey(const QString& key, bool trimStored) const {
    QString where = keyColumn() + QStringLiteral(" = CAST(? AS VARCHAR(255))");
    if (trimStored)
        where += QStringLiteral(" OR ") + keyColumn() + QStringLiteral(" STARTING WITH ' '");
    QSqlQuery q =
        run(db,
            QStringLiteral("SELECT ") + quoted(columns).join(QStringLiteral(", ")) + QStringLiteral(", ") +
                RowKeySelect() + QStringLiteral(" FROM ") + name() + QStringLiteral(" WHERE ") + where,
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

QVariantList Side::readRow(const QString& rowKey) const {
    QSqlQuery q = run(db,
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

QString Side::insertSql() const {
    return QStringLiteral("INSERT INTO ") + name() + QStringLiteral(" (") +
           quoted(columns).join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
}

void Side::update(const QVariantList& values, const QString& rowKey) const {
    QStringList sets;
    for (int i = 1; i < columns.size(); ++i)
        sets << QuoteIdentifier(columns[i]) + QStringLiteral(" = ?");
    run(db,
        QStringLiteral("UPDATE ") + name() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE ") + RowKeyCondition(),
        values.mid(1) + QVariantList{rowKey});
}

void Side::remove(const QString& rowKey) const {
    run(db, QStringLiteral("DELETE FROM ") + name() + QStringLiteral(" WHERE ") + RowKeyCondition(),
        {rowKey});
}

QHash<QString, Row> Side::digests(const QSet<int>& blobs, const QVariant& after, const QVariant& upTo) const {
    QStringList items;
    for (int i = 0; i < columns.size(); ++i) {
        const QString c = QuoteIdentifier(columns[i]);
        items << (blobs.contains(i) ? QStringLiteral("OCTET_LENGTH(%1), CASE WHEN OCTET_LENGTH(%1) <= %2 "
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
    QSqlQuery q = run(
        db,
        QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(", ") + RowKeySelect() +
            QStringLiteral(" FROM ") + name() +
            (range.isEmpty() ? QString() : QStringLiteral(" WHERE ") + range.join(QStringLiteral(" AND "))),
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

QVariant Side::keyAfter(const QVariant& after, int count) const {
    QSqlQuery q = run(
        db,
        QStringLiteral("SELECT ") + keyColumn() + QStringLiteral(" FROM ") + name() +
            (after.isNull() ? QString() : QStringLiteral(" WHERE ") + keyColumn() + QStringLiteral(" > ?")) +
            QStringLiteral(" ORDER BY ") + keyColumn() + QStringLiteral(" ROWS %1 TO %1").arg(count),
        after.isNull() ? QVariantList() : QVariantList{after});
    return q.next() ? q.value(0) : QVariant();
}

int Side::column(const char* name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Whether two rows with the same code describe the same person: a client's
// creation date never changes, and an edit elsewhere corrects at most one of
// name, surname and birth date at a time; two of them different is another
// person (a relative, say). `at` maps a column to its place in the values
// (digests carry blobs in two places).
bool samePerson(const Side& side, const QVariantList& a, const QVariantList& b,
                const std::function<int(int)>& at) {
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

// The place of a column named in upper case; -1 when there is none.
int columnIndex(const Side& side, const QString& name) {
    for (int i = 0; i < side.columns.size(); ++i)
        if (side.columns[i].toUpper() == name)
            return i;
    return -1;
}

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

} // namespace UniformRows
