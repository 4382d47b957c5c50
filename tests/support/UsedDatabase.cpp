/*
 * Ages a database file by use. GrowByUse runs rounds of insert, delete and update, each round on a
 * fresh TIBDatabase connection, then opens one more connection to count the rows left.
 * UsedProgramDatabase builds one such file once per process and keeps only its bytes. An
 * EDatabaseError from any step becomes -1 instead of an exception.
 */
#include "UsedDatabase.h"

#include "Database.h"
#include "TempHome.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

int GrowByUse(const QString& path, const QString& table, int clients, int rounds, int firstCode) {
    try {
        int first = firstCode;
        // Each round's codes follow on from the last round's. With 400 clients and firstCode 1,
        // round 0 inserts Z61..Z6400, round 1 inserts Z6401..Z6800 and round 2 inserts
        // Z6801..Z61200.
        for (int round = 0; round < rounds; ++round, first += clients) {
            TIBDatabase db;
            db.DatabaseName = path;
            db.Open();
            // One block on the engine's side: the rows' text does not repeat,
            // so the records take their room as real ones do.
            RunStatement(
                &db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                               "WHILE (I < %1) DO BEGIN "
                               "  INSERT INTO \"%2\" (CODE_CLIENT, NAME, SURNAME, CITY, COMMENT) VALUES "
                               "  ('Z6' || (%3 + :I), 'Name ' || :I, LEFT(UUID_TO_CHAR(GEN_UUID()), 30), "
                               "  'City', LPAD('', 3000, UUID_TO_CHAR(GEN_UUID()))); "
                               "  I = I + 1; "
                               "END END")
                    .arg(clients)
                    .arg(table)
                    .arg(first),
                {}, QString());
            // SUBSTRING FROM 3 drops the "Z6" prefix, and the MOD applies to all rows, older
            // rounds' rows too. On an empty table with the defaults the count goes 400→267,
            // 667→400 and 800→400, so the call returns 400.
            RunStatement(&db,
                         QStringLiteral("DELETE FROM \"%1\" WHERE MOD(CAST(SUBSTRING(CODE_CLIENT FROM 3) AS "
                                        "INTEGER), 3) = %2")
                             .arg(table)
                             .arg(round % 3),
                         {}, QString());
            // Every row left, older ones included, gets the 500-character comment, so this round's
            // rows shrink from 3000 characters.
            RunStatement(&db,
                         QStringLiteral("UPDATE \"%1\" SET CITY = 'Another city', "
                                        "COMMENT = LPAD('', 500, UUID_TO_CHAR(GEN_UUID()))")
                             .arg(table),
                         {}, QString());
        }
        // Reading every row lets the engine clear away the deleted records.
        TIBDatabase db;
        db.DatabaseName = path;
        db.Open();
        QSqlQuery count =
            RunStatement(&db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), {}, QString());
        // The count comes back as -1 too when the query gives no row.
        return count.next() ? count.value(0).toInt() : -1;
    } catch (const EDatabaseError&) {
        return -1;
    }
}

const QByteArray& UsedProgramDatabase() {
    // The file lives in a temporary home that is removed when the lambda returns; only its bytes
    // outlive it. Its expectations are reported in whichever test calls this first.
    static const QByteArray bytes = [] {
        TempHome home;
        const QString path = home.File(QStringLiteral("used.fdb"));
        EXPECT_EQ(CreateProgramDatabase(path), QString());
        EXPECT_GT(GrowByUse(path, QStringLiteral("CLIENTS"), 400), 0);
        return ReadFile(path);
    }();
    return bytes;
}
