// The fields of a data set: TField's readings of a column of the current row,
// columns found by name, and the values of any row, with the deferred columns
// read by the row's key the first time they are asked for.
#include "DataSet.h"
#include "DataSetRowKey.h"
#include "DateText.h"
#include "Filter.h"

#include <QSqlError>

QString TField::FieldName() const {
    // An index outside the columns gives an empty name.
    return dataSet_->fieldNames_.value(index_);
}

QVariant TField::Value() const {
    // While editing or inserting this is the buffer's value, else the current row's.
    return dataSet_->currentValue(index_);
}

bool TField::IsNull() const {
    return Value().isNull();
}

QString TField::AsString() const {
    const QVariant v = Value();
    // Null reads as empty text. Other values read as DateText::ShownValue gives them, so dates
    // read as they are shown.
    return v.isNull() ? QString() : DateText::ShownValue(v).toString();
}

int TField::AsInteger() const {
    const QVariant v = Value();
    // Text is trimmed and parsed. " 42 " gives 42, blank gives 0, and "4x" throws.
    if (v.userType() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    return v.toInt();
}

double TField::AsFloat() const {
    return Value().toDouble();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    // A date alone becomes midnight of that day; a time alone falls on 1899-12-30.
    if (v.userType() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.userType() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    // Text is given as its UTF-8 bytes.
    return v.userType() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

void TField::SetValue(const QVariant& value) {
    dataSet_->setBufferValue(index_, value);
}

// Case-insensitive, returning the first match, or -1 when no column matches.
int TDataSet::FieldIndex(const QString& name) const {
    for (int i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TField TDataSet::FieldByName(const QString& name) {
    const int index = FieldIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return TField(this, index);
}

bool TDataSet::isDeferred(int column) const {
    return !deferred_.isEmpty() && deferred_.contains(fieldNames_.value(column), Qt::CaseInsensitive);
}

// Reads one row's deferred columns by its key, in a single select, once per row.
void TDataSet::completeRow(int row) const {
    readAround(row);
    Row& r = rows_[row];
    if (r.complete)
        return;
    QStringList columns;
    for (const QString& name : deferred_)
        columns << QuoteIdentifier(name);
    QSqlQuery q(database_->Sql());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              QuoteIdentifier(UpdateTable()) + QStringLiteral(" WHERE ") + RowKeyCondition());
    q.addBindValue(r.key);
    if (!q.exec())
        database_->Raise(QStringLiteral("Cannot read"), q.lastError());
    // A row deleted meanwhile keeps its empty columns; one the engine could
    // not read whole is not taken for such.
    const bool found = q.next();
    // Tells an engine error apart from no row found.
    if (q.lastError().isValid())
        database_->Raise(QStringLiteral("Cannot read"), q.lastError());
    if (found)
        for (int i = 0; i < deferred_.size(); ++i)
            r.values.at(FieldIndex(deferred_[i])) = q.value(i);
    // Set even when no row came back, so a deleted row is not asked for again.
    r.complete = true;
}

QVariant TDataSet::currentValue(int index) const {
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.values.at(index);
    if (current_ < 0 || current_ >= FetchedCount())
        return QVariant();
    readAround(current_);
    if (isDeferred(index))
        completeRow(current_);
    return rows_[current_].values.at(index);
}

QVariant TDataSet::CellValue(int row, int column) const {
    // A grid shows the buffer for the edited row, and, while inserting, at the insert position.
    if ((state_ == State::Edit && row == current_) || (state_ == State::Insert && row == insertPosition_))
        return buffer_.values.at(column);
    // Rows outside the fetched ones read as null.
    if (row < 0 || row >= FetchedCount())
        return QVariant();
    readAround(row);
    if (isDeferred(column))
        completeRow(row);
    return rows_[row].values.at(column);
}
