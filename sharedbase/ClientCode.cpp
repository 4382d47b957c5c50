#include "ClientCode.h"

#include "Database.h"
#include "Filter.h"
#include "IniFile.h"
#include "SinhronizeUnit.h"
#include "UniformChangeLog.h"
#include "UniformSync.h"
#include "UserDataFolder.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const char* const CodePrefix = "Z6";

// The key of the code-number index: the prefix, then the rest of the code
// padded on the left to the 18 digits a counter may have. Codes this program
// makes are "Z6" and a number without leading zeros, so among them the
// numeric order is the order of this key, and the descending index on it lets
// the engine start at the highest "Z6" code and stop at the first of the
// right form instead of reading the whole table. The text must stay the
// index's expression, or the engine no longer walks the index.
const char* const NumberKey =
    "LEFT(TRIM(\"CODE_CLIENT\"), 2) || LPAD(SUBSTRING(TRIM(\"CODE_CLIENT\") FROM 3), 18, ' ')";

} // namespace

QString ClientNumberIndexName(const QString& table) {
    return QStringLiteral("IX_%1_CODE_NUMBER").arg(table);
}

QString ClientNumberIndexStatement(const QString& table) {
    return QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 COMPUTED BY (%3)")
        .arg(QuoteIdentifier(ClientNumberIndexName(table)), QuoteIdentifier(table), QLatin1String(NumberKey));
}

qint64 HighestClientNumber(TIBDatabase* database, const QString& table) {
    // A code with leading zeros ("Z6007") is never one this program makes, so
    // leaving it out cannot hand out a code already in use; "Z60" is one it
    // makes. The number has at most 18 digits, so it always fits a BIGINT.
    QSqlQuery q(database->Sql());
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT FIRST 1 CAST(SUBSTRING(TRIM(\"CODE_CLIENT\") FROM 3) AS BIGINT) "
                       "FROM %1 WHERE %2 STARTING WITH ? AND SUBSTRING(TRIM(\"CODE_CLIENT\") "
                       "FROM 3) SIMILAR TO '0|[1-9][0-9]{0,17}' ORDER BY %2 DESC")
            .arg(QuoteIdentifier(table), QLatin1String(NumberKey));
    if (!q.prepare(sql))
        RaiseDatabaseError(QStringLiteral("Cannot read the client codes"), q.lastError());
    q.addBindValue(QLatin1String(CodePrefix));
    if (!q.exec())
        RaiseDatabaseError(QStringLiteral("Cannot read the client codes"), q.lastError());
    return q.next() ? q.value(0).toLongLong() : -1;
}

QString ReserveClientCode(TIBDatabase* local, TIBDatabase* general) {
    TIniFile options(OptionsFile());
    bool ok = false;
    qint64 counter = options.ReadString(QStringLiteral("Client"), QStringLiteral("Id"), QStringLiteral("0"))
                         .trimmed()
                         .toLongLong(&ok);
    // A counter that is not a number starts again from the codes in use.
    if (!ok || counter < 0)
        counter = 0;
    qint64 used = HighestClientNumber(local, QStringLiteral("CLIENTS"));
    if (general)
        used = std::max(used, HighestClientNumber(general, QStringLiteral("TABLE1")));
    counter = std::max(counter, used + 1);
    if (general)
        counter = ReserveSharedClientNumber(general, counter);
    options.WriteString(QStringLiteral("Client"), QStringLiteral("Id"), QString::number(counter + 1));
    return QLatin1String(CodePrefix) + QString::number(counter);
}

QString TakeNextClientCode(TIBDatabase* database) {
    QString code;
    if (!WithUniformBase([&](TIBDatabase* general) { code = ReserveClientCode(database, general); }))
        code = ReserveClientCode(database, nullptr);
    return code;
}
