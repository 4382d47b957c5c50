#include "DataSet.h"

#include "DateText.h"
#include "Filter.h"
#include "KeptOrderReading.h"
#include "KeptRowOrder.h"

#include <QSqlError>
#include <QSqlRecord>
#include <limits>

namespace {

// The row's database key as text, and the way back from that text; the
// driver cannot carry the raw eight bytes.
const char* const KeyColumnName = "TAVIK_DBKEY";
const char* const KeyValue = "CAST(LEFT(CHAR_TO_UUID(?), 8) AS CHAR(8) CHARACTER SET OCTETS)";
const char* const KeyCondition =
    "RDB$DB_KEY = CAST(LEFT(CHAR_TO_UUID(?), 8) AS CHAR(8) CHARACTER SET OCTETS)";

QString keyExpression() {
    return QStringLiteral(
               "UUID_TO_CHAR(CAST(RDB$DB_KEY || x'0000000000000000' AS CHAR(16) CHARACTER SET OCTETS)) "
               "AS ") +
           QLatin1String(KeyColumnName);
}

bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive, bool partial) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.userType() == QMetaType::QString || b.userType() == QMetaType::QString ||
        a.userType() == QMetaType::QByteArray) {
        const QString x =
            a.userType() == QMetaType::QByteArray ? QString::fromUtf8(a.toByteArray()) : a.toString();
        const QString y = b.toString();
        const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
    }
    return a == b;
}

} // namespace

QString RowKeySelect() {
    return keyExpression();
}

QString RowKeyCondition() {
    return QLatin1String(KeyCondition);
}

QString RowKeyValue() {
    return QLatin1String(KeyValue);
}

QString SelectWithKey(const QString& table, const QString& where, const QString& orderBy,
                      const QString& columns) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(", ") + keyExpression() +
                  QStringLiteral(" FROM ") + QuoteIdentifier(table) + QStringLiteral(" T");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

// ---- TField

QString TField::FieldName() const {
    return dataSet_->fieldNames_.value(index_);
}

QVariant TField::Value() const {
    return dataSet_->currentValue(index_);
}

bool TField::IsNull() const {
    return Value().isNull();
}

QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull())
        return QString();
    switch (v.userType()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDateTime:
        return DateText::FormatDateTime(v.toDateTime());
    case QMetaType::QDate:
        return DateText::FormatDate(v.toDate());
    case QMetaType::QTime:
        return DateText::FormatTime(v.toTime());
    default:
        return v.toString();
    }
}

int TField::AsInteger() const {
    const QVariant v = Value();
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
    if (v.userType() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.userType() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    return v.userType() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

void TField::SetValue(const QVariant& value) {
    dataSet_->setBufferValue(index_, value);
}

// ---- TDataSet

TDataSet::TDataSet(TIBDatabase* database, QObject* parent) : QObject(parent), database_(database) {}

TDataSet::~TDataSet() = default;

void TDataSet::Requery() {
    query_ = std::make_unique<QSqlQuery>(database_->Sql());
    query_->setForwardOnly(true);
    if (!query_->prepare(SelectSql()))
        RaiseDatabaseError(QStringLiteral("Cannot read"), query_->lastError());
    for (const QVariant& v : SelectBinds())
        query_->addBindValue(v);
    if (!query_->exec())
        RaiseDatabaseError(QStringLiteral("Cannot read"), query_->lastError());
    const QSqlRecord record = query_->record();
    deferred_ = DeferredFields();
    fieldNames_.clear();
    keyColumn_ = -1;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(QLatin1String(KeyColumnName), Qt::CaseInsensitive) == 0)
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
    if (!query_->next()) {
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
    QString sql = SelectSql() + QStringLiteral(" OFFSET ? ROWS");
    if (count > 0)
        sql += QStringLiteral(" FETCH NEXT ? ROWS ONLY");
    if (!q->prepare(sql))
        RaiseDatabaseError(QStringLiteral("Cannot read"), q->lastError());
    for (const QVariant& v : SelectBinds())
        q->addBindValue(v);
    q->addBindValue(offset);
    if (count > 0)
        q->addBindValue(count);
    if (!q->exec())
        RaiseDatabaseError(QStringLiteral("Cannot read"), q->lastError());
    return q;
}

// Reads the skipped rows around `row` (up to a grid's page of them).
void TDataSet::readAround(int row) const {
    if (row < 0 || row >= FetchedCount() || rows_[row].read)
        return;
    constexpr int Page = 128;
    int first = row;
    int last = row;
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
    if (FetchedCount() > first)
        Q_EMIT RowsFetched(first, FetchedCount() - 1);
}

void TDataSet::fetchAll() {
    fetchUntil(std::numeric_limits<int>::max() - 1);
}

void TDataSet::FetchMore(int count) {
    fetchUntil(FetchedCount() + count - 1);
}

void TDataSet::Open() {
    if (Active())
        return;
    Requery();
    state_ = State::Browse;
    readKeptOrderAhead();
    fetchUntil(0);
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
        for (int i = 0; found < 0; ++i) {
            fetchUntil(i);
            if (i >= FetchedCount())
                break;
            if (rows_[i].key == key)
                found = i;
        }
    }
    if (found < 0 && !rows_.empty()) {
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
    fetchUntil(0);
    return rows_.empty();
}

void TDataSet::checkBrowse() {
    if (state_ == State::Inactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ == State::Edit || state_ == State::Insert)
        Post();
}

void TDataSet::scrollTo(int row) {
    if (BeforeScroll)
        BeforeScroll(this);
    current_ = row;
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
    if (row < 0 || row >= FetchedCount() || row == current_)
        return;
    eof_ = false;
    bof_ = row == 0;
    scrollTo(row);
}

int TDataSet::RecordCount() {
    if (!Active())
        return 0;
    fetchAll();
    return FetchedCount();
}

bool TDataSet::Locate(const QString& field, const QVariant& value, bool caseInsensitive, bool partial) {
    checkBrowse();
    const int column = FieldIndex(field);
    if (column < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    for (int i = 0;; ++i) {
        fetchUntil(i);
        if (i >= FetchedCount())
            return false;
        readAround(i);
        if (isDeferred(column))
            completeRow(i);
        if (sameValue(rows_[i].values[column], value, caseInsensitive, partial)) {
            eof_ = false;
            bof_ = i == 0;
            if (i != current_)
                scrollTo(i);
            return true;
        }
    }
}

namespace {

// The declared type of an EXECUTE BLOCK input that takes `value`; empty when
// the value is not one the block can take.
QString blockInputType(const QVariant& value) {
    switch (value.userType()) {
    case QMetaType::QString: {
        const qsizetype length = std::max<qsizetype>(1, value.toString().size());
        return length <= 8000 ? QStringLiteral("VARCHAR(%1)").arg(length) : QString();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QTime:
        return QStringLiteral("TIME");
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP");
    case QMetaType::Bool:
        return QStringLiteral("BOOLEAN");
    default:
        return QString();
    }
}

} // namespace

// Asks the server where the first row whose field equals `text` is in the
// select's order: it walks the rows itself and stops there, so no row before
// it travels. Without a match the position is that of the last row. False
// when the server cannot tell (a value the block cannot take, a failure).
bool TDataSet::positionOf(int column, const QString& text, Position& position) const {
    const QString rows =
        QStringLiteral("SELECT CASE WHEN S.%1 = CAST(? AS VARCHAR(%2)) THEN 1 ELSE 0 END FROM (%3) S")
            .arg(QuoteIdentifier(fieldNames_[column]))
            .arg(std::max<qsizetype>(1, text.size()))
            .arg(SelectSql());
    QVariantList values{rows, text};
    values << SelectBinds();
    QStringList inputs;
    QStringList passed;
    for (int i = 0; i < values.size(); ++i) {
        const QString type = blockInputType(values[i]);
        if (type.isEmpty())
            return false;
        inputs << QStringLiteral("P%1 %2 = ?").arg(i).arg(type);
        if (i > 0)
            passed << QStringLiteral(":P%1").arg(i);
    }
    QSqlQuery q(database_->Sql());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("EXECUTE BLOCK (") + inputs.join(QStringLiteral(", ")) +
                   QStringLiteral(") RETURNS (RN BIGINT, FOUND INTEGER) AS DECLARE M INTEGER; BEGIN "
                                  "RN = 0; FOUND = 0; FOR EXECUTE STATEMENT (:P0) (") +
                   passed.join(QStringLiteral(", ")) +
                   QStringLiteral(") INTO :M DO BEGIN RN = RN + 1; IF (M = 1) THEN BEGIN FOUND = 1; "
                                  "SUSPEND; EXIT; END END SUSPEND; END")))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return false;
    position.row = q.value(0).toLongLong() - 1;
    position.matched = q.value(1).toInt() == 1;
    return position.row >= 0 && position.row < std::numeric_limits<int>::max() - 1;
}

// Puts the row at `position` in place, the rows before it that were not
// fetched yet standing for themselves until they are read, and goes on
// fetching after it. False when the row is not there (changed meanwhile).
bool TDataSet::jumpTo(int column, const QString& text, const Position& position) {
    const int target = static_cast<int>(position.row);
    const int first = FetchedCount();
    if (target < first) {
        readAround(target);
    } else {
        std::unique_ptr<QSqlQuery> q = selectFrom(target, 0);
        if (!q->next())
            return false;
        Row row = rowFromQuery(*q);
        Row skipped;
        skipped.read = false;
        rows_.resize(target, skipped);
        rows_.push_back(std::move(row));
        query_ = std::move(q);
        Q_EMIT RowsFetched(first, FetchedCount() - 1);
    }
    const QVariant& v = rows_[target].values.at(column);
    return !position.matched || (!v.isNull() && v.toString() == text);
}

QString TDataSet::RowKey() const {
    if (eof_ || current_ < 0 || current_ >= FetchedCount())
        return QString();
    return rows_[current_].key;
}

bool TDataSet::LocateKey(const QString& key) {
    checkBrowse();
    if (key.isEmpty())
        return false;
    for (int i = 0;; ++i) {
        fetchUntil(i);
        if (i >= FetchedCount())
            return false;
        readAround(i);
        if (rows_[i].key == key) {
            eof_ = false;
            bof_ = i == 0;
            if (i != current_)
                scrollTo(i);
            return true;
        }
    }
}

bool TDataSet::LocateText(const QString& field, const QString& text) {
    checkBrowse();
    const int column = FieldIndex(field);
    if (column < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    const auto matches = [&](int row) {
        const QVariant& v = rows_[row].values[column];
        return !v.isNull() && v.toString() == text;
    };
    int target = -1;
    bool matched = false;
    // While the places are still being read ahead for these rows, the locate
    // asks the server for the one place it needs rather than wait for all.
    const bool keptUnderway = !keptOrderFits(column) && readingFits(column) && !reading_->Done() &&
                              !database_->InTransaction();
    if (!KeptOrderField.isEmpty() && KeptOrderField.compare(field, Qt::CaseInsensitive) == 0 &&
        InStorageOrder() && !keptUnderway) {
        if (!keptOrderFits(column))
            buildKeptOrder(column);
        // Rows at hand that the order does not know (a row posted here stands
        // where it was inserted) are read anew; then rows stored or deleted
        // by others since the order was read call for reading the order anew.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) {
                Requery();
                Q_EMIT RowsReset();
            }
            if (attempt == 2)
                buildKeptOrder(column);
            if (locateKept(column, text, matched))
                return endLocate(matched ? kept_->PositionOf(text) : FetchedCount() - 1, matched);
        }
        Requery();
        Q_EMIT RowsReset();
        return walkTo(column, text);
    }
    // The rows at hand first, up to the first one not read.
    bool allRead = true;
    for (int i = 0; i < FetchedCount() && target < 0; ++i) {
        if (!rows_[i].read)
            allRead = false;
        else if (matches(i))
            target = i;
        if (!allRead)
            break;
    }
    matched = target >= 0;
    if (!matched && allRead && !query_) {
        target = FetchedCount() - 1;
    } else if (!matched) {
        Position position;
        if (!positionOf(column, text, position) || !jumpTo(column, text, position)) {
            // The server could not say, or the rows changed meanwhile: read
            // them anew and walk.
            Requery();
            Q_EMIT RowsReset();
            return walkTo(column, text);
        }
        target = static_cast<int>(position.row);
        matched = position.matched;
    }
    // The rows below the one found are at hand, as with the places read.
    if (keptUnderway && matched)
        fetchUntil(target + 128);
    return endLocate(target, matched);
}

// The cursor on `target` with the scroll events once; Eof without a match.
bool TDataSet::endLocate(int target, bool matched) {
    if (target < 0) {
        eof_ = bof_ = true;
        return false;
    }
    eof_ = false;
    bof_ = target == 0;
    scrollTo(target);
    eof_ = !matched;
    return matched;
}

// The walk with Next from the first row, fetching every row on the way.
bool TDataSet::walkTo(int column, const QString& text) {
    const int first = FetchedCount();
    int found = -1;
    for (int i = 0; found < 0; ++i) {
        while (FetchedCount() <= i && fetchRow()) {
        }
        if (i >= FetchedCount())
            break;
        const QVariant& v = rows_[i].values[column];
        if (!v.isNull() && v.toString() == text)
            found = i;
    }
    if (FetchedCount() > first)
        Q_EMIT RowsFetched(first, FetchedCount() - 1);
    if (rows_.empty()) {
        eof_ = bof_ = true;
        return false;
    }
    const int target = found >= 0 ? found : FetchedCount() - 1;
    eof_ = false;
    bof_ = target == 0;
    scrollTo(target);
    eof_ = found < 0;
    return found >= 0;
}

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
              QuoteIdentifier(UpdateTable()) + QStringLiteral(" WHERE ") + QLatin1String(KeyCondition));
    q.addBindValue(r.key);
    if (!q.exec())
        RaiseDatabaseError(QStringLiteral("Cannot read"), q.lastError());
    // A row deleted meanwhile keeps its empty columns.
    if (q.next())
        for (int i = 0; i < deferred_.size(); ++i)
            r.values.at(FieldIndex(deferred_[i])) = q.value(i);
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
    if ((state_ == State::Edit && row == current_) || (state_ == State::Insert && row == insertPosition_))
        return buffer_.values.at(column);
    if (row < 0 || row >= FetchedCount())
        return QVariant();
    readAround(row);
    if (isDeferred(column))
        completeRow(row);
    return rows_[row].values.at(column);
}

void TDataSet::checkEditing() const {
    if (state_ != State::Edit && state_ != State::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

void TDataSet::setBufferValue(int index, const QVariant& value) {
    checkEditing();
    buffer_.values.at(index) = value;
    modified_.at(index) = true;
}

void TDataSet::beginInsert(int position) {
    if (UpdateTable().isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowse();
    if (BeforeScroll)
        BeforeScroll(this);
    buffer_ = Row{std::vector<QVariant>(fieldNames_.size()), QString()};
    modified_.assign(fieldNames_.size(), false);
    insertPosition_ = position;
    state_ = State::Insert;
    eof_ = false;
    if (AfterInsert)
        AfterInsert(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::Insert() {
    beginInsert(std::max(current_, 0));
}

void TDataSet::Append() {
    fetchAll();
    beginInsert(FetchedCount());
}

void TDataSet::Edit() {
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (UpdateTable().isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowse();
    if (current_ < 0)
        throw EDatabaseError(QStringLiteral("Cannot edit an empty dataset"));
    completeRow(current_);
    buffer_ = rows_[current_];
    modified_.assign(fieldNames_.size(), false);
    state_ = State::Edit;
}

TDataSet::Row TDataSet::readRowByKey(const QString& key) {
    QSqlQuery q(database_->Sql());
    q.prepare(QStringLiteral("SELECT T.*, ") + keyExpression() + QStringLiteral(" FROM ") +
              QuoteIdentifier(UpdateTable()) + QStringLiteral(" T WHERE T.") + QLatin1String(KeyCondition));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        RaiseDatabaseError(QStringLiteral("Cannot read the stored row"), q.lastError());
    Row row;
    row.key = key;
    for (int i = 0; i < q.record().count(); ++i)
        if (q.record().fieldName(i).compare(QLatin1String(KeyColumnName), Qt::CaseInsensitive) != 0)
            row.values.push_back(q.value(i));
    return row;
}

void TDataSet::Post() {
    checkEditing();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < FieldCount(); ++i)
        if (modified_[i]) {
            columns << QuoteIdentifier(fieldNames_[i]);
            values << buffer_.values[i];
        }
    QString key = buffer_.key;
    Row stored;
    InOwnTransaction(database_, [&] {
        QSqlQuery q(database_->Sql());
        if (state_ == State::Insert) {
            QString sql = QStringLiteral("INSERT INTO ") + QuoteIdentifier(UpdateTable());
            if (columns.isEmpty())
                sql += QStringLiteral(" DEFAULT VALUES");
            else
                sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") +
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                       QLatin1Char(')');
            sql += QStringLiteral(" RETURNING ") + keyExpression();
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec() || !q.next())
                RaiseDatabaseError(QStringLiteral("Cannot store the new row"), q.lastError());
            key = q.value(0).toString().trimmed();
        } else if (!columns.isEmpty()) {
            q.prepare(QStringLiteral("UPDATE ") + QuoteIdentifier(UpdateTable()) + QStringLiteral(" SET ") +
                      columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") +
                      QLatin1String(KeyCondition));
            for (const QVariant& v : values)
                q.addBindValue(v);
            q.addBindValue(key);
            if (!q.exec())
                RaiseDatabaseError(QStringLiteral("Cannot store the row"), q.lastError());
        }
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
        const int at = std::min(insertPosition_, FetchedCount());
        rows_.insert(rows_.begin() + at, stored);
        current_ = at;
        state_ = State::Browse;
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

void TDataSet::Cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    insertPosition_ = -1;
    eof_ = rows_.empty();
    if (current_ >= 0)
        Q_EMIT RowChanged(current_);
    if (wasInsert && current_ >= 0 && AfterScroll)
        AfterScroll(this);
}

void TDataSet::Delete() {
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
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
              QLatin1String(KeyCondition));
    q.addBindValue(rows_[current_].key);
    if (!q.exec())
        RaiseDatabaseError(QStringLiteral("Cannot delete the row"), q.lastError());
    const int removed = current_;
    RowDeletedElsewhere(rows_[removed].key);
    rows_.erase(rows_.begin() + removed);
    Q_EMIT RowRemoved(removed);
    fetchUntil(removed);
    current_ = rows_.empty() ? -1 : std::min(removed, FetchedCount() - 1);
    readAround(current_);
    eof_ = rows_.empty();
    bof_ = current_ <= 0;
    if (AfterDelete)
        AfterDelete(this);
    if (current_ >= 0) {
        Q_EMIT CursorMoved(current_);
        if (AfterScroll)
            AfterScroll(this);
    }
}
