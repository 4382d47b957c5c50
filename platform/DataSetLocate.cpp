// Locating rows: by a field's value, by the database key, and by a field's
// text, where the server says at which place a row not fetched yet stands.
#include "DataSet.h"
#include "Filter.h"
#include "KeptOrderReading.h"
#include "KeptRowOrder.h"

#include <limits>

namespace {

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
    const bool keptUnderway =
        !keptOrderFits(column) && readingFits(column) && !reading_->Done() && !database_->InTransaction();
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
