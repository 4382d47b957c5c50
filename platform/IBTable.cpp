/*
 * TIBTable builds its SELECT from TableName, IndexOrder and, when filtered, the stored TFilter.
 * With DeferBlobs it reads the column list from the system tables once per table name and selects
 * each column of type 261 as a null blob. SetFilter and SetFiltered rerun the query through reopen
 * only while the table is open.
 */
#include "IBTable.h"

#include <QSqlQuery>

void TIBTable::readColumns() const {
    // The cache is keyed by table name, so changing TableName forces a new read.
    if (columnsOf_ == TableName)
        return;
    QSqlQuery q(Database()->Sql());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                             "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
    // The catalog holds unquoted names in upper case, so the name is upper-cased to match it.
    q.addBindValue(TableName.toUpper());
    if (!q.exec())
        Database()->Raise(QStringLiteral("Cannot read the columns of ") + TableName, q.lastError());
    columns_.clear();
    blobs_.clear();
    while (q.next()) {
        columns_ << q.value(0).toString();
        if (q.value(1).toInt() == 261)
            blobs_ << q.value(0).toString();
    }
    // This is set only after a successful read, so a raised error leaves the cache to be read
    // again next time.
    columnsOf_ = TableName;
}

QStringList TIBTable::DeferredFields() const {
    if (!DeferBlobs)
        return {};
    readColumns();
    return blobs_;
}

QString TIBTable::selectWhere(const QString& where) const {
    if (!DeferBlobs)
        return SelectWithKey(TableName, where, IndexOrder);
    readColumns();
    QStringList items;
    for (const QString& c : columns_)
        items << (blobs_.contains(c) ? QStringLiteral("CAST(NULL AS BLOB) AS %1").arg(QuoteIdentifier(c))
                                     : QStringLiteral("T.") + QuoteIdentifier(c));
    return SelectWithKey(TableName, where, IndexOrder, items.join(QStringLiteral(", ")));
}

QString TIBTable::SelectSql() const {
    return selectWhere(filtered_ ? filter_.where : QString());
}

QString TIBTable::SelectByKeysSql(int count) const {
    // With count 3 this becomes "T.RDB$DB_KEY IN (k, k, k)", where k is RowKeyValue() repeated.
    QString where = QStringLiteral("T.RDB$DB_KEY IN (") +
                    QStringList(count, RowKeyValue()).join(QStringLiteral(", ")) + QLatin1Char(')');
    // The filter text comes first, so its placeholders come before those of the keys.
    if (filtered_ && !filter_.where.isEmpty())
        where = QLatin1Char('(') + filter_.where + QStringLiteral(") AND ") + where;
    return selectWhere(where);
}

QVariantList TIBTable::SelectBinds() const {
    // Binds follow the same filtered_ test as the SQL, so the placeholders and values always
    // agree.
    return filtered_ ? filter_.binds : QVariantList();
}

void TIBTable::reopen() {
    if (!Active())
        return;
    // An edit in progress is posted before the rows are read again.
    if (GetState() != State::Browse)
        Post();
    Requery();
    First();
    Q_EMIT RowsReset();
}

void TIBTable::SetFilter(const TFilter& filter) {
    // The filter is stored even while unfiltered and takes effect at SetFiltered(true).
    filter_ = filter;
    if (filtered_)
        reopen();
}

void TIBTable::SetFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    reopen();
}
