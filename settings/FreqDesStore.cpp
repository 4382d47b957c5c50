/*
 * Reads and changes FREQ_DES rows on the main database, addressing each row by the key text that
 * RowKeySelect yields and RowKeyCondition matches. After each change, the frequency page's table
 * is refreshed if it is open. The import stores all its rows in one transaction. It reports the
 * first refused entry by its position, or position 0 when the transaction itself cannot start or
 * commit. FreqListText builds the text that the FREQ column holds.
 */
#include "FreqDesStore.h"

#include "DataSet.h"
#include "DataUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QSqlQuery run(const QString& sql, const QVariantList& binds) {
    return RunStatement(DataModule2->IBDatabase1, sql, binds,
                        QStringLiteral("Cannot read or store the disease frequency lists"));
}

// Values that come back as bytes, such as blob columns, are decoded as UTF-8; any other value goes
// through toString.
QString text(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.userType() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// A change shows on the frequency page's grid at once.
void refreshPageTable() {
    TIBTable* table = DataModule2->FreqDesTable;
    if (table->Active())
        table->Refresh();
}

} // namespace

QList<FreqDesRow> ListFreqDes() {
    QSqlQuery q = run(QStringLiteral("SELECT \"DESEASE\", ") + RowKeySelect() +
                          QStringLiteral(" FROM \"FREQ_DES\" ORDER BY \"DESEASE\" ASC"),
                      {});
    QList<FreqDesRow> rows;
    // Column 1 is the key and column 0 the name, trimmed; frequency and comment stay empty here
    // and are read by ReadFreqDes.
    while (q.next())
        rows.append({text(q, 1), text(q, 0).trimmed(), QString(), QString()});
    return rows;
}

std::optional<FreqDesRow> ReadFreqDes(const QString& key) {
    QSqlQuery q = run(QStringLiteral("SELECT \"DESEASE\", \"FREQ\", \"COMMENT\" FROM \"FREQ_DES\" WHERE ") +
                          RowKeyCondition(),
                      {key});
    // A key with no row, for example one deleted meanwhile, gives no value.
    if (!q.next())
        return std::nullopt;
    return FreqDesRow{key, text(q, 0), text(q, 1), text(q, 2)};
}

QString InsertFreqDes(const QString& name, const QString& freq) {
    QString key;
    {
        // The insert is done when its statement is: only then can the grid read it.
        QSqlQuery q = run(QStringLiteral("INSERT INTO \"FREQ_DES\" (\"DESEASE\", \"FREQ\", \"COMMENT\") "
                                         "VALUES (?, ?, '') RETURNING ") +
                              RowKeySelect(),
                          {name, freq});
        // An insert that returns no row gives the empty key.
        key = q.next() ? text(q, 0) : QString();
    }
    refreshPageTable();
    return key;
}

void SetFreqDesFreq(const QString& key, const QString& freq) {
    run(QStringLiteral("UPDATE \"FREQ_DES\" SET \"FREQ\" = ? WHERE ") + RowKeyCondition(), {freq, key});
    refreshPageTable();
}

void SetFreqDesComment(const QString& key, const QString& comment) {
    run(QStringLiteral("UPDATE \"FREQ_DES\" SET \"COMMENT\" = ? WHERE ") + RowKeyCondition(), {comment, key});
    refreshPageTable();
}

void DeleteFreqDes(const QString& key) {
    run(QStringLiteral("DELETE FROM \"FREQ_DES\" WHERE ") + RowKeyCondition(), {key});
    refreshPageTable();
}

std::optional<FreqImportFailure> StoreFreqImport(const QList<FreqImportEntry>& entries) {
    QSqlDatabase& db = DataModule2->IBDatabase1->Sql();
    if (!db.transaction())
        return FreqImportFailure{0, db.lastError().text()};
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO \"FREQ_DES\" (\"DESEASE\", \"FREQ\", \"COMMENT\") VALUES (?, ?, '')"));
    for (int i = 0; i < entries.size(); ++i) {
        q.bindValue(0, entries[i].name);
        q.bindValue(1, entries[i].freq);
        if (!q.exec()) {
            const QString reason = q.lastError().databaseText().trimmed();
            q.finish();
            db.rollback();
            return FreqImportFailure{i + 1, reason.isEmpty() ? q.lastError().text() : reason};
        }
    }
    q.finish();
    if (!db.commit()) {
        const QString reason = db.lastError().text();
        db.rollback();
        return FreqImportFailure{0, reason};
    }
    refreshPageTable();
    return std::nullopt;
}

// For {"7.83", "10"} the text is "7.83&10&#"; an empty list gives "#" alone.
QString FreqListText(const QStringList& frequencies) {
    QString list;
    for (const QString& f : frequencies)
        list += f + QLatin1Char('&');
    return list + QLatin1Char('#');
}
