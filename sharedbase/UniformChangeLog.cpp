// The shared base's change log: made where it is missing, read from where
// the local database last stopped, and the shared counter of client codes.
#include "UniformChangeLog.h"

#include "Database.h"
#include "UniformRows.h"

#include <QSqlError>
#include <limits>

using namespace UniformRows;

namespace {

const char* const LogTable = "TABLE1_CHANGES";
const char* const LogGenerator = "GEN_TABLE1_CHANGE";
const char* const LogTrigger = "TABLE1_CHANGE_LOG";
const char* const IdentityTable = "TABLE1_BASE";
// The counter every user of the shared base takes new client codes from.
const char* const CodeGenerator = "GEN_CLIENT_CODE";

bool exists(TIBDatabase* db, const char* catalog, const char* column, const char* name) {
    QSqlQuery q = run(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(catalog), QLatin1String(column)),
        {QString::fromLatin1(name)});
    return q.next();
}

void createUnlessThere(TIBDatabase* db, const char* catalog, const char* column, const char* name,
                       const QString& ddl) {
    if (!exists(db, catalog, column, name))
        run(db, ddl);
}

} // namespace

namespace UniformRows {

QHash<QString, LocalState> readLocalStates(TIBDatabase* local) {
    QSqlQuery q =
        run(local,
            QStringLiteral("SELECT \"BASE_ID\", \"LAST_CHANGE\", \"OLDEST_ACTIVE\" FROM \"UNIFORM_SYNC\""));
    QHash<QString, LocalState> states;
    while (q.next())
        states.insert(q.value(0).toString().trimmed(),
                      {true, q.value(1).toLongLong(), q.value(2).toLongLong()});
    return states;
}

void writeLocalState(TIBDatabase* local, const QString& baseId, qint64 lastChange, qint64 oldestActive) {
    run(local,
        QStringLiteral(
            "UPDATE OR INSERT INTO \"UNIFORM_SYNC\" (\"BASE_ID\", \"LAST_CHANGE\", \"OLDEST_ACTIVE\") "
            "VALUES (?, ?, ?) MATCHING (\"BASE_ID\")"),
        {baseId, lastChange, oldestActive});
}

Changes readChanges(TIBDatabase* general, const LocalState& since) {
    const qint64 none = std::numeric_limits<qint64>::max();
    QSqlQuery q =
        run(general,
            QStringLiteral("SELECT B.\"BASE_ID\", T.MON$OLDEST_ACTIVE, CURRENT_TRANSACTION, L.\"CHANGE_NO\", "
                           "L.\"CODE_CLIENT\" "
                           "FROM \"%1\" B "
                           "JOIN MON$TRANSACTIONS T ON T.MON$TRANSACTION_ID = CURRENT_TRANSACTION "
                           "LEFT JOIN \"%2\" L ON L.\"CHANGE_NO\" > ? OR L.\"TXN\" >= ?")
                .arg(QLatin1String(IdentityTable), QLatin1String(LogTable)),
            {since.known ? since.lastChange : none, since.known ? since.oldestActive : none});
    Changes changes;
    changes.lastChange = since.lastChange;
    QSet<QString> seen;
    while (q.next()) {
        changes.baseId = q.value(0).toString().trimmed();
        changes.oldestActive = q.value(1).toLongLong();
        changes.ownTransaction = q.value(2).toLongLong();
        if (q.value(3).isNull())
            continue;
        changes.lastChange = std::max(changes.lastChange, q.value(3).toLongLong());
        const QString key = q.value(4).toString();
        if (!seen.contains(key)) {
            seen.insert(key);
            changes.keys << key;
        }
    }
    if (changes.baseId.isEmpty())
        throw EDatabaseError(QStringLiteral("The shared client base has no identity"));
    // When no other transaction was running, the next pull need look again
    // only at transactions after this one: this pull saw everything before
    // it, and its own changes (a fill) are already here.
    if (changes.oldestActive >= changes.ownTransaction)
        changes.oldestActive = changes.ownTransaction + 1;
    return changes;
}

qint64 currentChange(TIBDatabase* general) {
    QSqlQuery q =
        run(general,
            QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(QLatin1String(LogGenerator)));
    q.next();
    return q.value(0).toLongLong();
}

} // namespace UniformRows

void EnsureSharedChangeLog(TIBDatabase* general) {
    if (exists(general, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", LogTrigger) &&
        exists(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", CodeGenerator)) {
        QSqlQuery q = run(general, QStringLiteral("SELECT 1 FROM \"%1\"").arg(QLatin1String(IdentityTable)));
        if (q.next())
            return;
    }
    createUnlessThere(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", LogGenerator,
                      QStringLiteral("CREATE GENERATOR \"%1\"").arg(QLatin1String(LogGenerator)));
    createUnlessThere(general, "RDB$GENERATORS", "RDB$GENERATOR_NAME", CodeGenerator,
                      QStringLiteral("CREATE GENERATOR \"%1\"").arg(QLatin1String(CodeGenerator)));
    createUnlessThere(general, "RDB$RELATIONS", "RDB$RELATION_NAME", LogTable,
                      QStringLiteral("CREATE TABLE \"%1\" (\"CHANGE_NO\" BIGINT NOT NULL PRIMARY KEY, "
                                     "\"CODE_CLIENT\" VARCHAR(255) NOT NULL, \"TXN\" BIGINT NOT NULL)")
                          .arg(QLatin1String(LogTable)));
    createUnlessThere(general, "RDB$INDICES", "RDB$INDEX_NAME", "IX_TABLE1_CHANGES_TXN",
                      QStringLiteral("CREATE INDEX \"IX_TABLE1_CHANGES_TXN\" ON \"%1\" (\"TXN\")")
                          .arg(QLatin1String(LogTable)));
    createUnlessThere(general, "RDB$RELATIONS", "RDB$RELATION_NAME", IdentityTable,
                      QStringLiteral("CREATE TABLE \"%1\" (\"BASE_ID\" VARCHAR(40) NOT NULL)")
                          .arg(QLatin1String(IdentityTable)));
    // Every insert, update and delete of a client leaves its key in the log;
    // a changed key leaves both.
    createUnlessThere(
        general, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", LogTrigger,
        QStringLiteral("CREATE TRIGGER \"%1\" FOR \"TABLE1\" AFTER INSERT OR UPDATE OR DELETE AS "
                       "BEGIN "
                       "  IF (NOT INSERTING) THEN "
                       "    INSERT INTO \"%2\" VALUES (GEN_ID(\"%3\", 1), OLD.\"CODE_CLIENT\", "
                       "CURRENT_TRANSACTION); "
                       "  IF (INSERTING OR (UPDATING AND NEW.\"CODE_CLIENT\" IS DISTINCT FROM "
                       "OLD.\"CODE_CLIENT\")) THEN "
                       "    INSERT INTO \"%2\" VALUES (GEN_ID(\"%3\", 1), NEW.\"CODE_CLIENT\", "
                       "CURRENT_TRANSACTION); "
                       "END")
            .arg(QLatin1String(LogTrigger), QLatin1String(LogTable), QLatin1String(LogGenerator)));
    // The identity is made here and not in the seed: every copy of the seed
    // is a base of its own.
    run(general,
        QStringLiteral("INSERT INTO \"%1\" (\"BASE_ID\") SELECT UUID_TO_CHAR(GEN_UUID()) FROM RDB$DATABASE "
                       "WHERE NOT EXISTS (SELECT 1 FROM \"%1\")")
            .arg(QLatin1String(IdentityTable)));
}

qint64 ReserveSharedClientNumber(TIBDatabase* general, qint64 floor) {
    // Each call moves the counter and gets a value nobody else gets; one
    // below the floor is moved up to it in a second step.
    const auto step = [general](qint64 by) {
        QSqlQuery q = run(general, QStringLiteral("SELECT GEN_ID(\"%1\", %2) FROM RDB$DATABASE")
                                       .arg(QLatin1String(CodeGenerator))
                                       .arg(by));
        if (!q.next())
            RaiseDatabaseError(QStringLiteral("Cannot take a client code"), q.lastError());
        return q.value(0).toLongLong();
    };
    const qint64 taken = step(1);
    return taken >= floor ? taken : step(floor - taken);
}
