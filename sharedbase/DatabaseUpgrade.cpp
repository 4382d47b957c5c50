/*
 * Upgrades an existing program database in place. Each schema object is looked up by name in the
 * Firebird system catalog and created only when that lookup returns no row, so a second run on an
 * upgraded database issues no DDL. Checks and changes run in a fixed order, and every statement
 * goes through RunStatement together with the message its failure is given.
 */
#include "DatabaseUpgrade.h"

#include "ClientCode.h"
#include "Database.h"

#include <QSqlQuery>

namespace {

void runOrRaise(TIBDatabase* database, const QString& sql) {
    RunStatement(database, sql, {}, QStringLiteral("Cannot upgrade the database"));
}

// The catalog queries select only a constant, so the answer rests on whether the bound name yields
// any row at all.
bool present(TIBDatabase* database, const QString& catalogQuery, const QString& name) {
    return RunStatement(database, catalogQuery, {name}, QStringLiteral("Cannot read the database's catalog"))
        .next();
}

} // namespace

void UpgradeProgramDatabase(TIBDatabase* database) {
    const QString index = QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
    const QString table = QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    if (!present(database, index, QStringLiteral("IX_TESTS_CLIENT_CODE")))
        runOrRaise(database, QStringLiteral("CREATE DESCENDING INDEX \"IX_TESTS_CLIENT_CODE\" ON \"TESTS\" "
                                            "(\"CODE_CLIENT\", \"CODE_TEST\")"));
    // Both the check and the creation take the name from ClientNumberIndexName, so they agree on
    // which index is meant.
    if (!present(database, index, ClientNumberIndexName(QStringLiteral("CLIENTS"))))
        runOrRaise(database, ClientNumberIndexStatement(QStringLiteral("CLIENTS")));
    if (!present(database, table, QStringLiteral("UNIFORM_SYNC")))
        runOrRaise(database, QStringLiteral("CREATE TABLE \"UNIFORM_SYNC\" (\"BASE_ID\" VARCHAR(40) NOT NULL "
                                            "PRIMARY KEY, \"LAST_CHANGE\" BIGINT NOT NULL, "
                                            "\"OLDEST_ACTIVE\" BIGINT NOT NULL)"));
    if (!present(database, table, QStringLiteral("UNIFORM_PENDING")))
        runOrRaise(database,
                   QStringLiteral("CREATE TABLE \"UNIFORM_PENDING\" (\"CODE_CLIENT\" VARCHAR(255) NOT "
                                  "NULL PRIMARY KEY, \"NEW_CLIENT\" SMALLINT NOT NULL)"));
    // Any UNIFORM_PENDING lacks this column at first, whether an older version made it or the step
    // above just did. The column is therefore added in the same run, after the table is sure to
    // exist.
    if (!present(
            database,
            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'UNIFORM_PENDING' "
                           "AND RDB$FIELD_NAME = ?"),
            QStringLiteral("SHARED_ROW")))
        runOrRaise(database,
                   QStringLiteral("ALTER TABLE \"UNIFORM_PENDING\" ADD \"SHARED_ROW\" BLOB SUB_TYPE 0"));
    if (!present(database, table, QStringLiteral("UNIFORM_DELIVERED")))
        runOrRaise(database,
                   QStringLiteral("CREATE TABLE \"UNIFORM_DELIVERED\" (\"CODE_CLIENT\" VARCHAR(255) NOT NULL "
                                  "PRIMARY KEY, \"DELETED\" SMALLINT NOT NULL, \"FIELDS\" BLOB SUB_TYPE 0)"));
}
