/*
 * Prepares the statement on the given connection, binds the values by position in list order and
 * runs it. For a select, each row becomes one line of its column texts joined by "|", shaped by
 * the SqlRowText mode.
 */
#include "SqlRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

QStringList SqlRows(QSqlDatabase db, const QString& sql, const QVariantList& binds, SqlRowText text) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        // A failed prepare or exec is a non-fatal test failure that names the statement, and the
        // caller gets an empty list, just as for a statement without rows.
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    QStringList rows;
    // isSelect keeps INSERT, UPDATE and DELETE from being stepped, so they give an empty list.
    while (q.isSelect() && q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            const bool markNull = text == SqlRowText::NullMarked || text == SqlRowText::TrimmedNullMarked;
            if (markNull && q.isNull(i))
                values << QStringLiteral("null");
            else if (text == SqlRowText::Trimmed || text == SqlRowText::TrimmedNullMarked)
                values << q.value(i).toString().trimmed();
            else
                values << q.value(i).toString();
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
