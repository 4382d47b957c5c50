// A row's database key as text in the data sets' statements: the select-list
// item that reads it, and the condition and value that find the row again.
#include "DataSetRowKey.h"

#include "DataSet.h"
#include "Filter.h"

// The row's database key as text, and the way back from that text; the
// driver cannot carry the raw eight bytes.
namespace {

const char* const KeyValue = "CAST(LEFT(CHAR_TO_UUID(?), 8) AS CHAR(8) CHARACTER SET OCTETS)";

} // namespace

QString RowKeySelect() {
    return QStringLiteral(
               "UUID_TO_CHAR(CAST(RDB$DB_KEY || x'0000000000000000' AS CHAR(16) CHARACTER SET OCTETS)) "
               "AS ") +
           QLatin1String(RowKeyColumnName);
}

QString RowKeyCondition() {
    return QStringLiteral("RDB$DB_KEY = ") + QLatin1String(KeyValue);
}

QString RowKeyValue() {
    return QLatin1String(KeyValue);
}

QString SelectWithKey(const QString& table, const QString& where, const QString& orderBy,
                      const QString& columns) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(", ") + RowKeySelect() +
                  QStringLiteral(" FROM ") + QuoteIdentifier(table) + QStringLiteral(" T");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}
