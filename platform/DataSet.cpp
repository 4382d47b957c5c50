// The data set's cursor: reading the rows from the server as they are
// needed, opening, closing and refreshing them, and moving between them.
#include "DataSet.h"

#include "DataSetRowKey.h"
#include "KeptOrderReading.h"
#include "KeptRowOrder.h"

#include <QSqlError>
#include <QSqlRecord>
#include <limits>

TDataSet::TDataSet(TIBDatabase* database, QObject* parent) : QObject(parent), database_(database) {}

TDataSet::~TDataSet() = default;

void TDataSet::Requery() {
    // Each requery starts a new forward-only query; the select's bind values are added by
    // position, in SelectBinds order.
    query_ = std::make_unique<QSqlQuery>(database_->Sql());
    query_->setForwardOnly(true);
    if (!query_->prepare(SelectSql()))
        database_->Raise(QStringLiteral("Cannot read"), query_->lastError());
    for (const QVariant& v : SelectBinds())
        query_->addBindValue(v);
    if (!query_->exec())
        database_->Raise(QStringLiteral("Cannot read"), query_->lastError());
    const QSqlRecord record = query_->record();
    deferred_ = DeferredFields();
    fieldNames_.clear();
    keyColumn_ = -1;
    // The row key column is found by name in any case and kept out of fieldNames_, so field
    // indexes count only the other columns.
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(QLatin1String(RowKeyColumnName), Qt::CaseInsensitive) == 0)
            keyColumn_ = i;
        else
            fieldNames_ << record.fieldName(i).toUpper();
    }
    clearRows();
    if (kept_)
        kept_->RowsPlaced = false;
}

TDataSet::Row TDataSet::rowFromQuery(const QSqlQuery& query) const {
    Row row;
    row.complete = deferred_.isEmpty();
    // The key column adds one to the query's width: with fields A and B and the key at column 1,
    // values come from columns 0 and 2.
    const int columns = static_cast<int>(fieldNames_.size()) + (keyColumn_ >= 0 ? 1 : 0);
    row.values.reserve(fieldNames_.size());
    for (int i = 0; i < columns; ++i) {
        if (i == keyColumn_)
            row.key = query.value(i).toString().trimmed();
        else
            row.values.push_back(query.value(i));
    }
    return row;
}

bool TDataSet::fetchRow() {
    if (!query_)
        return false;
    const bool fetched = query_->next();
    // A row the engine could not read whole (a BLOB it did not find) is no
    // end of the rows, nor a row to show with empty columns.
    if (query_->lastError().isValid())
        database_->Raise(QStringLiteral("Cannot read"), query_->lastError());
    if (!fetched) {
        // Dropping the finished query makes every later fetchRow return false at once.
        query_.reset();
        return false;
    }
    rows_.push_back(rowFromQuery(*query_));
    return true;
}

// The rows of the select from the 0-based `offset` on, `count` of them or
// all the rest (count 0), in the order the select gives.
std::unique_ptr<QSqlQuery> TDataSet::selectFrom(qint64 offset, qint64 count) const {
    auto q = std::make_unique<QSqlQuery>(database_->Sql());
    q->setForwardOnly(true);
    // Binds follow in order: the select's own, then the offset, then the count when there is one;
    // a count of 0 leaves out the FETCH clause.
    QString sql = SelectSql() + QStringLiteral(" OFFSET ? ROWS");
    if (count > 0)
        sql += QStringLiteral(" FETCH NEXT ? ROWS ONLY");
    if (!q->prepare(sql))
        database_->Raise(QStringLiteral("Cannot read"), q->lastError());
    for (const QVariant& v : SelectBinds())
        q->addBindValue(v);
    q->addBindValue(offset);
    if (count > 0)
        q->addBindValue(count);
    if (!q->exec())
        database_->Raise(QStringLiteral("Cannot read"), q->lastError());
    return q;
}

// Reads the skipped rows around `row` (up to a grid's page of them).
void TDataSet::readAround(int row) const {
    if (row < 0 || row >= FetchedCount() || rows_[row].read)
        return;
    constexpr int Page = 128;
    int first = row;
    int last = row;
    // At most a quarter page of unread rows before `row` and a page in all: with row 100 and every
    // row unread, rows 68 to 195.
    while (first > 0 && !rows_[first - 1].read && row - first < Page / 4)
        --first;
    while (last + 1 < FetchedCount() && !rows_[last + 1].read && last - first + 1 < Page)
        ++last;
    if (!rows_[row].key.isEmpty()) {
        // Rows placed by the kept order: each is read by its key.
        while (rows_[first].key.isEmpty())
            ++first;
        while (rows_[last].key.isEmpty())
            --last;
        readByKeys(first, last);
        return;
    }
    const std::unique_ptr<QSqlQuery> q = selectFrom(first, last - first + 1);
    for (int i = first; i <= last; ++i) {
        // A row deleted meanwhile stays empty.
        rows_[i] = q->next() ? rowFromQuery(*q) : Row{std::vector<QVariant>(fieldNames_.size()), QString()};
    }
}

void TDataSet::clearRows() {
    // When the kept order placed every fetched row, the rows are set aside with the kept stamp
    // instead of being dropped.
    if (kept_ && kept_->RowsPlaced && FetchedCount() == kept_->Size()) {
        placedAside_.swap(rows_);
        asideStamp_ = kept_->Stamp;
    }
    rows_.clear();
}

void TDataSet::fetchUntil(int row) {
    const int first = FetchedCount();
    while (FetchedCount() <= row && fetchRow()) {
    }
    // One RowsFetched signal covers every new row: from 10 rows, fetchUntil(14) reads rows 10 to
    // 14 and emits (10, 14), fewer if the rows end.
    if (FetchedCount() > first)
        Q_EMIT RowsFetched(first, FetchedCount() - 1);
}

void TDataSet::fetchAll() {
    fetchUntil(std::numeric_limits<int>::max() - 1);
}

void TDataSet::FetchMore(int count) {
    // A count of 0 or less reads nothing.
    fetchUntil(FetchedCount() + count - 1);
}

void TDataSet::Open() {
    if (Active())
        return;
    Requery();
    state_ = State::Browse;
    // The kept order is read ahead before the first row is fetched.
    readKeptOrderAhead();
    fetchUntil(0);
    // Only the first row is fetched; eof starts true only for an empty result, and AfterScroll
    // runs only when there is a row.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    Q_EMIT RowsReset();
    if (!rows_.empty()) {
        Q_EMIT CursorMoved(current_);
        if (AfterScroll)
            AfterScroll(this);
    }
}

void TDataSet::Close() {
    query_.reset();
    clearRows();
    current_ = -1;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    Q_EMIT RowsReset();
}

void TDataSet::Refresh() {
    checkBrowse();
    // The current row's key is kept to find the same row after the requery.
    const QString key = current_ >= 0 ? rows_[current_].key : QString();
    const int old = current_;
    Requery();
    // Reading the rows anew says they may have changed behind this data set:
    // places being read ahead are read again as stored now.
    if (reading_) {
        reading_.reset();
        readKeptOrderAhead();
    }
    fetchUntil(0);
    int found = -1;
    if (!key.isEmpty()) {
        // Rows are read one by one until the key matches or the rows end, which may read them all.
        for (int i = 0; found < 0; ++i) {
            fetchUntil(i);
            if (i >= FetchedCount())
                break;
            if (rows_[i].key == key)
                found = i;
        }
    }
    if (found < 0 && !rows_.empty()) {
        // Without a match the old position is kept, clamped to the rows there are: old 7 with 5
        // rows gives 4.
        fetchUntil(std::max(old, 0));
        found = std::min(std::max(old, 0), FetchedCount() - 1);
    }
    current_ = found;
    eof_ = rows_.empty();
    bof_ = current_ <= 0;
    Q_EMIT RowsReset();
    if (current_ >= 0)
        Q_EMIT CursorMoved(current_);
}

bool TDataSet::IsEmpty() {
    if (!Active())
        return true;
    // Reads at most the first row; a closed data set counts as empty.
    fetchUntil(0);
    return rows_.empty();
}

void TDataSet::checkBrowse() {
    if (state_ == State::Inactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // A pending edit or insert is posted before any move.
    if (state_ == State::Edit || state_ == State::Insert)
        Post();
}

void TDataSet::scrollTo(int row) {
    if (BeforeScroll)
        BeforeScroll(this);
    current_ = row;
    // Skipped rows around the target are read before CursorMoved, so the row's values are there
    // when it is emitted.
    readAround(current_);
    Q_EMIT CursorMoved(current_);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::First() {
    checkBrowse();
    fetchUntil(0);
    bof_ = true;
    eof_ = rows_.empty();
    if (!rows_.empty())
        scrollTo(0);
}

void TDataSet::Next() {
    checkBrowse();
    // At the end or with no rows, Next only sets eof; the current row stays.
    if (rows_.empty() || eof_) {
        eof_ = true;
        return;
    }
    fetchUntil(current_ + 1);
    if (current_ + 1 >= FetchedCount()) {
        eof_ = true;
        return;
    }
    bof_ = false;
    scrollTo(current_ + 1);
}

void TDataSet::Prior() {
    checkBrowse();
    // On the first row, Prior only sets bof.
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    eof_ = false;
    scrollTo(current_ - 1);
}

void TDataSet::Last() {
    checkBrowse();
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    if (!rows_.empty())
        scrollTo(FetchedCount() - 1);
}

void TDataSet::MoveTo(int row) {
    checkBrowse();
    fetchUntil(row);
    // An out-of-range row or the current one is ignored, with no scroll events.
    if (row < 0 || row >= FetchedCount() || row == current_)
        return;
    eof_ = false;
    bof_ = row == 0;
    scrollTo(row);
}

int TDataSet::RecordCount() {
    if (!Active())
        return 0;
    // Counting reads every remaining row from the server.
    fetchAll();
    return FetchedCount();
}
