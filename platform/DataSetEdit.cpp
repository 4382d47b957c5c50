// Editing a data set's rows: Insert, Append and Edit into a buffer, Post
// writing it to the update table and reading the stored row back, Cancel and
// Delete.
#include "DataSet.h"
#include "DataSetRowKey.h"
#include "Filter.h"
#include "KeptOrderReading.h"
#include "KeptRowOrder.h"

#include <QSqlError>
#include <QSqlRecord>

// Throws unless a row is being edited or inserted. Every write to the buffer goes through it, and
// so does Post.
void TDataSet::checkEditing() const {
    if (state_ != State::Edit && state_ != State::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

void TDataSet::setBufferValue(int index, const QVariant& value) {
    checkEditing();
    buffer_.values.at(index) = value;
    // Only the columns marked here are named by Post's INSERT or UPDATE. The others keep their
    // stored values, or the table's defaults for a new row.
    modified_.at(index) = true;
}

// Shared by Insert and Append. `position` is where the new row will stand in rows_ once it is
// posted.
void TDataSet::beginInsert(int position) {
    if (UpdateTable().isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowse();
    if (BeforeScroll)
        BeforeScroll(this);
    // A blank buffer: every column is null, and there is no key until the INSERT returns one.
    buffer_ = Row{std::vector<QVariant>(fieldNames_.size()), QString()};
    modified_.assign(fieldNames_.size(), false);
    insertPosition_ = position;
    state_ = State::Insert;
    // The buffer counts as a current row, even in an empty data set. Cancel sets eof_ back from
    // rows_.
    eof_ = false;
    // AfterInsert runs before AfterScroll, both already in Insert state, so handlers can fill the
    // buffer with defaults.
    if (AfterInsert)
        AfterInsert(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::Insert() {
    // The new row goes before the current row, or at 0 on an empty data set, where current_ is -1.
    beginInsert(std::max(current_, 0));
}

void TDataSet::Append() {
    // Every row is fetched first so that FetchedCount is the true end. With 50 of 200 rows
    // fetched, the new row goes to 200, not 50.
    fetchAll();
    beginInsert(FetchedCount());
}

void TDataSet::Edit() {
    // A second Edit keeps the buffer and its marks.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (UpdateTable().isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowse();
    if (current_ < 0)
        throw EDatabaseError(QStringLiteral("Cannot edit an empty dataset"));
    // Deferred columns are read before the copy, so the buffer holds the whole row, including the
    // key the UPDATE finds it by.
    completeRow(current_);
    buffer_ = rows_[current_];
    modified_.assign(fieldNames_.size(), false);
    state_ = State::Edit;
}

// Reads the row as the server stored it, by its key, from the update table. The key's own
// select-list column is dropped, so only the table's columns remain.
TDataSet::Row TDataSet::readRowByKey(const QString& key) {
    QSqlQuery q(database_->Sql());
    q.prepare(QStringLiteral("SELECT T.*, ") + RowKeySelect() + QStringLiteral(" FROM ") +
              QuoteIdentifier(UpdateTable()) + QStringLiteral(" T WHERE T.") + RowKeyCondition());
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        database_->Raise(QStringLiteral("Cannot read the stored row"), q.lastError());
    Row row;
    row.key = key;
    for (int i = 0; i < q.record().count(); ++i)
        if (q.record().fieldName(i).compare(QLatin1String(RowKeyColumnName), Qt::CaseInsensitive) != 0)
            row.values.push_back(q.value(i));
    return row;
}

void TDataSet::Post() {
    checkEditing();
    QStringList columns;
    QVariantList values;
    // Only modified columns are written. For a buffer with only B set, the statement is "(B)
    // VALUES (?)".
    for (int i = 0; i < FieldCount(); ++i)
        if (modified_[i]) {
            columns << QuoteIdentifier(fieldNames_[i]);
            values << buffer_.values[i];
        }
    // Empty for an insert; RETURNING sets it below.
    QString key = buffer_.key;
    Row stored;
    InOwnTransaction(database_, [&] {
        QSqlQuery q(database_->Sql());
        if (state_ == State::Insert) {
            QString sql = QStringLiteral("INSERT INTO ") + QuoteIdentifier(UpdateTable());
            // An insert with no field set still makes a row, from the table's defaults.
            if (columns.isEmpty())
                sql += QStringLiteral(" DEFAULT VALUES");
            else
                sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") +
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                       QLatin1Char(')');
            // The new row's key, the only way to find the row again for the read-back.
            sql += QStringLiteral(" RETURNING ") + RowKeySelect();
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec() || !q.next())
                database_->Raise(QStringLiteral("Cannot store the new row"), q.lastError());
            // Trimmed, as keys read elsewhere are, so the same row's key compares equal.
            key = q.value(0).toString().trimmed();
        } else if (!columns.isEmpty()) {
            // Joining with " = ?, " and ending with " = ?" gives "A = ?, B = ?". Values are bound
            // in that order, and the key is bound last for the WHERE.
            q.prepare(QStringLiteral("UPDATE ") + QuoteIdentifier(UpdateTable()) + QStringLiteral(" SET ") +
                      columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") +
                      RowKeyCondition());
            for (const QVariant& v : values)
                q.addBindValue(v);
            q.addBindValue(key);
            if (!q.exec())
                database_->Raise(QStringLiteral("Cannot store the row"), q.lastError());
        }
        // An edit that set nothing writes nothing, but the row is still read back. rows_ and the
        // kept order change only after this block returns.
        stored = readRowByKey(key);
    });
    if (kept_) {
        // An edited row stays where it stands; a new one stands where it was
        // inserted, not where the order places it.
        if (state_ == State::Insert)
            kept_->RowsPlaced = false;
        // A new row of a filtered list may not belong to it: read the order anew then.
        if (state_ == State::Insert && !kept_->Binds.isEmpty())
            kept_.reset();
        else if (state_ == State::Insert)
            kept_->Insert(key, stored.values.at(kept_->Column));
        else
            kept_->SetValue(key, stored.values.at(kept_->Column));
    }
    // The same handling applies to the order being read ahead. An insert into a filtered list
    // drops it; otherwise it learns the new or changed value, so the order it hands over is
    // current.
    if (reading_) {
        const int column = reading_->Source().Column;
        if (state_ == State::Insert && !reading_->Source().Binds.isEmpty())
            reading_.reset();
        else if (state_ == State::Insert)
            reading_->Inserted(key, stored.values.at(column));
        else
            reading_->Changed(key, stored.values.at(column));
    }
    if (state_ == State::Insert) {
        // Clamped to the fetched rows. An insert position of 10 with 8 rows gives 8.
        const int at = std::min(insertPosition_, FetchedCount());
        rows_.insert(rows_.begin() + at, stored);
        current_ = at;
        state_ = State::Browse;
        // Emitted once the state is Browse, so views reading CellValue see the stored row rather
        // than the buffer.
        Q_EMIT RowInserted(at);
        Q_EMIT CursorMoved(at);
    } else {
        rows_[current_] = stored;
        state_ = State::Browse;
        Q_EMIT RowChanged(current_);
    }
    insertPosition_ = -1;
    if (AfterPost)
        AfterPost(this);
}

// rows_ was never changed while editing, so dropping the buffer is a matter of state alone.
void TDataSet::Cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    insertPosition_ = -1;
    // Undoes the eof_ = false that beginInsert set on an empty data set.
    eof_ = rows_.empty();
    // Views repaint the row from its stored values instead of the buffer's.
    if (current_ >= 0)
        Q_EMIT RowChanged(current_);
    // After an insert, the current row is again the one the new row stood before, so the scroll
    // handlers hear of it. An edit never moved the cursor.
    if (wasInsert && current_ >= 0 && AfterScroll)
        AfterScroll(this);
}

void TDataSet::Delete() {
    // Deleting the unposted new row only cancels it.
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    // Unposted edits are dropped before the stored row is deleted.
    if (state_ == State::Edit)
        Cancel();
    if (state_ == State::Inactive || current_ < 0)
        throw EDatabaseError(QStringLiteral("Cannot delete from an empty dataset"));
    if (UpdateTable().isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    readAround(current_);
    if (BeforeScroll)
        BeforeScroll(this);
    QSqlQuery q(database_->Sql());
    q.prepare(QStringLiteral("DELETE FROM ") + QuoteIdentifier(UpdateTable()) + QStringLiteral(" WHERE ") +
              RowKeyCondition());
    q.addBindValue(rows_[current_].key);
    if (!q.exec())
        database_->Raise(QStringLiteral("Cannot delete the row"), q.lastError());
    const int removed = current_;
    // The deleted key leaves the kept order and the order being read ahead, just as for deletes by
    // the program's own statements.
    RowDeletedElsewhere(rows_[removed].key);
    rows_.erase(rows_.begin() + removed);
    Q_EMIT RowRemoved(removed);
    // The row that follows may not be fetched yet. Take rows 0..9 fetched and row 9 deleted: a new
    // row 9 is fetched if one exists, else the cursor goes to 8.
    fetchUntil(removed);
    current_ = rows_.empty() ? -1 : std::min(removed, FetchedCount() - 1);
    readAround(current_);
    eof_ = rows_.empty();
    // bof_ holds on the first row, or when no row is left.
    bof_ = current_ <= 0;
    if (AfterDelete)
        AfterDelete(this);
    // No scroll events when no row remains.
    if (current_ >= 0) {
        Q_EMIT CursorMoved(current_);
        if (AfterScroll)
            AfterScroll(this);
    }
}
