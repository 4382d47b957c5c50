/*
 * TIBQuery turns ":NAME" markers into "?" and collects the bound values in the order the markers
 * appear, both through paramPattern. ExecSQL prepares and runs the statement directly on the
 * database connection. TIBStoredProc runs EXECUTE PROCEDURE and keeps the first result row as
 * output values keyed by upper-case field name.
 */
#include "IBQuery.h"

#include "Filter.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace {

const QRegularExpression& paramPattern() {
    static const QRegularExpression pattern(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    return pattern;
}

} // namespace

QString TIBQuery::SelectSql() const {
    QString sql = SQL.trimmed();
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    sql.replace(paramPattern(), QStringLiteral("?"));
    return sql;
}

QVariantList TIBQuery::SelectBinds() const {
    QVariantList binds;
    // A repeated name is bound once per occurrence, and an unset name binds a null QVariant: "ID =
    // :id OR P = :ID" gives two binds, both params_["ID"].
    auto it = paramPattern().globalMatch(SQL);
    while (it.hasNext())
        binds << params_.value(it.next().captured(1).toUpper());
    return binds;
}

void TIBQuery::ExecSQL() {
    QSqlQuery q(Database()->Sql());
    if (!q.prepare(SelectSql()))
        Database()->Raise(QString(), q.lastError());
    for (const QVariant& v : SelectBinds())
        q.addBindValue(v);
    if (!q.exec())
        Database()->Raise(QString(), q.lastError());
}

void TIBStoredProc::ExecProc() {
    QSqlQuery q(database_->Sql());
    // The name goes through QuoteIdentifier, so a name outside its pattern throws before anything
    // runs.
    if (!q.exec(QStringLiteral("EXECUTE PROCEDURE ") + QuoteIdentifier(StoredProcName)))
        database_->Raise(StoredProcName, q.lastError());
    // Outputs are cleared only after a successful run, and only the first row is read.
    outputs_.clear();
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            outputs_[q.record().fieldName(i).toUpper()] = q.value(i);
}
