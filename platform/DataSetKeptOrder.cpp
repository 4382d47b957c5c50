// TDataSet's use of the kept row order: locating a row far down by the order
// the program keeps, and reading rows it placed by their database keys.
#include "DataSet.h"
#include "Filter.h"
#include "KeptOrderReading.h"
#include "KeptRowOrder.h"
#include "PreparedRead.h"

#include <QHash>
#include <QSqlError>

bool TDataSet::keptOrderFits(int column) {
    return kept_ && kept_->Column == column && kept_->Select == SelectSql() && kept_->Binds == SelectBinds();
}

KeptOrderSource TDataSet::keptOrderSource(int column) const {
    // The key's column is named by the last word of its select-list item.
    return KeptOrderSource{SelectSql(), SelectBinds(), column, fieldNames_[column],
                           RowKeySelect().section(QLatin1Char(' '), -1)};
}

bool TDataSet::readingFits(int column) const {
    if (!reading_)
        return false;
    const KeptOrderSource& source = reading_->Source();
    return source.Column == column && source.Select == SelectSql() && source.Binds == SelectBinds();
}

// One read of the field and the key of every row, in the select's order:
// the one read ahead when it was for these rows, else here and now. While a
// transaction of the program's own is open, only this connection sees its
// rows.
void TDataSet::buildKeptOrder(int column) {
    if (readingFits(column) && !database_->InTransaction()) {
        std::unique_ptr<KeptRowOrder> order = reading_->Take();
        reading_.reset();
        if (order) {
            kept_ = std::move(order);
            return;
        }
    }
    kept_ = ReadKeptRowOrder(database_->Sql(), keptOrderSource(column));
}

// Starts reading the kept order of the whole table ahead, on a thread of its
// own, when it has none. A filtered list is read when located in: it is short,
// and the next keystroke would make another.
void TDataSet::readKeptOrderAhead() {
    if (KeptOrderField.isEmpty() || !InStorageOrder() || reading_ || !SelectBinds().isEmpty() ||
        database_->InTransaction())
        return;
    const int column = FieldIndex(KeptOrderField);
    if (column < 0 || keptOrderFits(column))
        return;
    reading_ = std::make_unique<KeptOrderReading>(*database_, keptOrderSource(column));
}

// Places every row of the kept order, those not fetched yet standing for
// themselves by their keys, and reads the rows around the one at `position`.
// False when the rows at hand or that row do not agree with the kept order.
bool TDataSet::locateKept(int column, const QString& text, bool& matched) {
    int position = kept_->PositionOf(text);
    matched = position >= 0;
    if (!matched)
        position = kept_->Size() - 1;
    // The row at `position` read where it is not read yet; false when it is
    // not the row the kept order names there.
    const auto readPlaced = [&] {
        if (position < 0)
            return true;
        readAround(position);
        const Row& r = rows_[position];
        if (r.key != kept_->KeyAt(position))
            return false;
        const QVariant& v = r.values.at(column);
        if (matched)
            return !v.isNull() && v.toString() == text;
        // An order read before another connection stored the row does not
        // know it: what it does not hold is asked of the server.
        return !storedNow(column, text);
    };
    const int size = kept_->Size();
    if (kept_->RowsPlaced && FetchedCount() == size)
        return readPlaced();
    if (FetchedCount() > size)
        return false;
    for (int i = 0; i < FetchedCount(); ++i) {
        Row& r = rows_[i];
        if (r.read ? r.key != kept_->KeyAt(i) : !r.key.isEmpty() && r.key != kept_->KeyAt(i))
            return false;
        if (!r.read)
            r.key = kept_->KeyAt(i);
    }
    const int first = FetchedCount();
    if (asideStamp_ == kept_->Stamp && placedAside_.size() == std::size_t(size)) {
        // The rows set aside stand for the same order: only those read
        // since are made placed rows again.
        for (int i = first; i < size; ++i)
            if (placedAside_[i].read)
                placedAside_[i] = Row{{}, kept_->KeyAt(i), true, false};
        for (int i = 0; i < first; ++i)
            placedAside_[i] = std::move(rows_[i]);
        rows_.swap(placedAside_);
    } else {
        // One pass, each placed row made with its key: at a hundred thousand
        // rows a pass of empty rows and another of keys costs twice as much.
        rows_.reserve(size);
        for (int i = first; i < size; ++i)
            rows_.push_back(Row{{}, kept_->KeyAt(i), true, false});
    }
    placedAside_.clear();
    asideStamp_ = 0;
    query_.reset();
    kept_->RowsPlaced = true;
    if (size > first)
        Q_EMIT RowsFetched(first, size - 1);
    return readPlaced();
}

// Whether a row of the select holds `text` in `column` as stored now: a read
// through the field's index, where it has one. The server's comparison pays
// no heed to trailing blanks; the locate does.
bool TDataSet::storedNow(int column, const QString& text) const {
    QSqlQuery q(database_->Sql());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT S.%1 FROM (%3) S WHERE S.%1 = CAST(? AS VARCHAR(%2))")
                       .arg(QuoteIdentifier(fieldNames_[column]),
                            QString::number(std::max<qsizetype>(1, text.size())), SelectSql())))
        database_->Raise(QStringLiteral("Cannot read"), q.lastError());
    for (const QVariant& v : SelectBinds())
        q.addBindValue(v);
    q.addBindValue(text);
    if (!q.exec())
        database_->Raise(QStringLiteral("Cannot read"), q.lastError());
    while (q.next())
        if (q.value(0).toString() == text)
            return true;
    return false;
}

// Reads the placed rows `first` .. `last` by their keys; a row deleted
// meanwhile stays empty.
void TDataSet::readByKeys(int first, int last) const {
    QStringList keys;
    for (int i = first; i <= last; ++i)
        if (!rows_[i].read && !rows_[i].key.isEmpty())
            keys << rows_[i].key;
    if (keys.isEmpty())
        return;
    QHash<QString, Row> read;
    if (!readKeptByKeys(keys, read)) {
        QSqlQuery q(database_->Sql());
        q.setForwardOnly(true);
        if (!q.prepare(SelectByKeysSql(static_cast<int>(keys.size()))))
            database_->Raise(QStringLiteral("Cannot read"), q.lastError());
        for (const QVariant& v : SelectBinds())
            q.addBindValue(v);
        for (const QString& key : keys)
            q.addBindValue(key);
        if (!q.exec())
            database_->Raise(QStringLiteral("Cannot read"), q.lastError());
        while (q.next()) {
            Row row = rowFromQuery(q);
            read.insert(row.key, std::move(row));
        }
    }
    for (int i = first; i <= last; ++i) {
        Row& r = rows_[i];
        if (r.read || r.key.isEmpty())
            continue;
        const auto found = read.find(r.key);
        r = found != read.end() ? std::move(*found)
                                : Row{std::vector<QVariant>(fieldNames_.size()), QString()};
    }
}

// Reads the rows through a statement the connection keeps prepared, with
// room for a few more keys than asked (the rest left empty), so that a
// handful of statements serves every read. Preparing is most of the cost
// of a read by keys. False when it cannot serve: a transaction of the
// program's own is open, whose rows only the driver's statements see, or a
// value it does not carry.
bool TDataSet::readKeptByKeys(const QStringList& keys, QHash<QString, Row>& read) const {
    if (database_->InTransaction())
        return false;
    qsizetype room = 8;
    while (room < keys.size())
        room *= 2;
    const QString sql = SelectByKeysSql(static_cast<int>(room));
    PreparedRead* statement = sql.isEmpty() ? nullptr : database_->KeptRead(sql);
    if (!statement)
        return false;
    QVariantList binds = SelectBinds();
    for (const QString& key : keys)
        binds << key;
    binds.resize(binds.size() + room - keys.size(), QVariant(QMetaType::fromType<QString>()));
    std::optional<PreparedRead::Rows> rows = statement->Run(binds);
    const std::size_t columns = fieldNames_.size() + (keyColumn_ >= 0 ? 1 : 0);
    if (!rows || (!rows->empty() && rows->front().size() != columns))
        return false;
    for (std::vector<QVariant>& values : *rows) {
        Row row;
        row.complete = deferred_.isEmpty();
        if (keyColumn_ >= 0) {
            row.key = values[keyColumn_].toString().trimmed();
            values.erase(values.begin() + keyColumn_);
        }
        row.values = std::move(values);
        read.insert(row.key, std::move(row));
    }
    return true;
}

void TDataSet::RowDeletedElsewhere(const QString& key) {
    if (kept_)
        kept_->Remove(key);
    if (reading_)
        reading_->Removed(key);
}

void TDataSet::RowsChangedElsewhere() {
    kept_.reset();
    reading_.reset();
    placedAside_.clear();
    asideStamp_ = 0;
}
