/*
 * Reads, counts, deletes and re-codes a client's rows through RunStatement, and wraps such work in
 * transactions that are tried once more on a lock conflict. ClientRows lists the tables besides
 * CLIENTS that carry the code. DeleteClientRows and MoveClientRows walk that list, matching the
 * code with a whole-text filter that ignores case, while CLIENTS itself is matched exactly.
 * RunClientWork runs a caller's unit of work: attempt opens the transaction and marks the database
 * as inside it, so the statements that `work` runs join that transaction until it commits or rolls
 * back.
 */
#include "ClientStore.h"

#include "Database.h"
#include "DatabaseFailure.h"
#include "Filter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <iostream>

namespace {

// The tables whose rows belong to a client, with the column that holds its code.
const struct {
    const char* table;
    const char* column;
} ClientRows[] = {
    {"TESTS", "CODE_CLIENT"},
    {"SYMPTOMS", "CODE_CLIENT"},
    {"COLOR_TREATMENT", "CODE_CLIENT"},
    {"FREQ_TREATMENT", "CODE_CLIENT"},
    {"PUNCT_TREATMENT", "CODE_CLIENT"},
    {"INQUIRER", "ID"},
    {"REMINDER", "ID"},
};

QSqlQuery run(TIBDatabase* database, const QString& sql, const QVariantList& binds, const char* context) {
    return RunStatement(database, sql, binds, QLatin1String(context));
}

// Raises if the transaction cannot start. On any exception from `work` it rolls back, clears the
// in-transaction mark and rethrows, so the caller sees the original error. A refused commit is
// raised only after the mark is cleared.
void attempt(TIBDatabase* database, const std::function<void()>& work) {
    if (!database->Sql().transaction())
        RaiseDatabaseError(QStringLiteral("Cannot start a transaction"), database->Sql().lastError());
    // The data sets' own statements join this transaction instead of
    // committing one by one.
    database->SetInTransaction(true);
    try {
        work();
    } catch (...) {
        database->Sql().rollback();
        database->SetInTransaction(false);
        throw;
    }
    database->SetInTransaction(false);
    if (const QSqlError refused = CommitTransaction(database->Sql()); refused.isValid())
        RaiseDatabaseError(QStringLiteral("Commit failed"), refused);
}

} // namespace

QVariantMap StoredClientRow(TIBDatabase* database, const QString& code, bool lock) {
    QSqlQuery q = run(database,
                      QStringLiteral("SELECT * FROM \"CLIENTS\" WHERE \"CODE_CLIENT\" = ?") +
                          (lock ? QStringLiteral(" WITH LOCK") : QString()),
                      {code}, "Cannot read the client");
    QVariantMap row;
    // The columns are keyed in upper case, so callers look them up the same way whatever case the
    // driver reports.
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toUpper(), q.value(i));
    } else if (q.lastError().isValid()) {
        // The lock is taken as the row is fetched; a conflict shows here.
        RaiseDatabaseError(QStringLiteral("Cannot read the client"), q.lastError());
    }
    return row;
}

int ClientTestCount(TIBDatabase* database, const QString& code) {
    const TFilter same = TFilter::SameText(QStringLiteral("CODE_CLIENT"), code);
    QSqlQuery q = run(database, QStringLiteral("SELECT COUNT(*) FROM \"TESTS\" WHERE ") + same.where,
                      same.binds, "Cannot count the client's tests");
    return q.next() ? q.value(0).toInt() : 0;
}

void DeleteClientRows(TIBDatabase* database, const QString& code) {
    // Rows of other tables are matched as the program shows them: the whole
    // code, ignoring case.
    for (const auto& rows : ClientRows) {
        const TFilter same = TFilter::SameText(QLatin1String(rows.column), code);
        run(database,
            QStringLiteral("DELETE FROM ") + QuoteIdentifier(QLatin1String(rows.table)) +
                QStringLiteral(" WHERE ") + same.where,
            same.binds, "Cannot delete the client's rows");
    }
    // The CLIENTS row goes last, after the rows that carry its code, and its code must match
    // exactly.
    run(database, QStringLiteral("DELETE FROM \"CLIENTS\" WHERE \"CODE_CLIENT\" = ?"), {code},
        "Cannot delete the client");
}

void MoveClientRows(TIBDatabase* database, const QString& code, const QString& newCode) {
    for (const auto& rows : ClientRows) {
        const TFilter same = TFilter::SameText(QLatin1String(rows.column), code);
        run(database,
            QStringLiteral("UPDATE ") + QuoteIdentifier(QLatin1String(rows.table)) + QStringLiteral(" SET ") +
                QuoteIdentifier(QLatin1String(rows.column)) + QStringLiteral(" = ? WHERE ") + same.where,
            QVariantList{newCode} + same.binds, "Cannot move the client's rows");
    }
}

// A first attempt that fails with a lock conflict runs `undo`, logs the error, waits 200 ms and
// runs `work` again. Any other error, or a second failure of either kind, runs `undo` and reaches
// the caller.
void RunClientWork(TIBDatabase* database, const std::function<void()>& work,
                   const std::function<void()>& undo) {
    try {
        attempt(database, work);
        return;
    } catch (const std::exception& e) {
        if (undo)
            undo();
        if (!IsLockConflict(e))
            throw;
        std::cerr << "Tavik: the row was locked, trying once more: " << e.what() << '\n';
    }
    // The other copy's transaction is a short one; a moment later it is done.
    QThread::msleep(200);
    try {
        attempt(database, work);
    } catch (...) {
        if (undo)
            undo();
        throw;
    }
}
