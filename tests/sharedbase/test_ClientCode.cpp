/*
 * Checks how the highest program-made client number is read and how a new code is reserved, over a
 * program database (table CLIENTS) and a shared base (table TABLE1) created fresh in a temporary
 * home for each test. Table-driven cases pin which "Z6" codes count as numbers, and reservation
 * tests show a new code lands above both bases. The engine's monitoring tables count this
 * connection's sequential and index reads around each lookup, proving the highest number comes
 * through an index rather than a table walk. Other cases drop that index to show an upgrade
 * restores it in the program database, while the shared base still gives the right code without
 * it.
 */
#include "ClientCode.h"
#include "Database.h"
#include "DatabaseUpgrade.h"
#include "TempHome.h"
#include "UniformChangeLog.h"
#include "UniformSync.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Prepares, binds each value in order and executes; an ASSERT here returns only from this helper,
// so the calling test keeps running after a failure that has already been reported.
void run(TIBDatabase& db, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Returns the first column of the first row, or -1 when the query fails or yields no row.
qint64 number(TIBDatabase& db, const QString& sql) {
    QSqlQuery q(db.Sql());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// The table name is spliced into the SQL while the code is bound, and every row gets the same
// name.
void put(TIBDatabase& db, const QString& table, const QString& code) {
    run(db, QStringLiteral("INSERT INTO %1 (CODE_CLIENT, NAME) VALUES (?, 'Client')").arg(table), {code});
}

// Rows this connection has read so far, by walking the table and through an
// index: the engine's own count, so whether a read walked the table shows
// whatever the machine's speed.
struct Reads {
    qint64 walked = 0;
    qint64 indexed = 0;
};

// Reads this connection's cumulative counters from MON$ATTACHMENTS joined to MON$RECORD_STATS; on
// failure it records a non-fatal failure and returns zeros.
Reads readsSoFar(TIBDatabase& db) {
    QSqlQuery q(db.Sql());
    const bool ok =
        q.exec(QStringLiteral("SELECT r.MON$RECORD_SEQ_READS, r.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS a "
                              "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID "
                              "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION")) &&
        q.next();
    EXPECT_TRUE(ok) << q.lastError().text().toStdString();
    return ok ? Reads{q.value(0).toLongLong(), q.value(1).toLongLong()} : Reads{};
}

// Subtracts the counters taken before from those taken after HighestClientNumber, so only that
// lookup's reads remain.
Reads readsOfHighest(TIBDatabase& db, const QString& table, qint64* highest) {
    const Reads before = readsSoFar(db);
    *highest = HighestClientNumber(&db, table);
    const Reads after = readsSoFar(db);
    return {after.walked - before.walked, after.indexed - before.indexed};
}

} // namespace

// A program database and a shared base as a seat has them.
class ClientCodeTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty string from the creators means success; anything else is the error and stops
        // the test.
        ASSERT_EQ(CreateProgramDatabase(home.File(QStringLiteral("BASE.fdb"))), QString());
        ASSERT_EQ(CreateDatabaseFromScript(home.File(QStringLiteral("Uniform.fdb")), SharedBaseScript()),
                  QString());
        local.DatabaseName = home.File(QStringLiteral("BASE.fdb"));
        local.Open();
        general.DatabaseName = home.File(QStringLiteral("Uniform.fdb"));
        general.Open();
        // Each test starts with the shared change log in place, as a seat's shared base has it.
        EnsureSharedChangeLog(&general);
    }

    // Many codes above every "Z6" number and many "Z6" codes below the
    // highest: a read that walks the table reads them all.
    void fillBoth(int rows) {
        // With rows = 300 each table gets Z61 to Z6300 and ZZ1 to ZZ300, 600 rows, and 300 as its
        // highest "Z6" number.
        for (TIBDatabase* db : {&local, &general}) {
            const QString table = db == &local ? QStringLiteral("CLIENTS") : QStringLiteral("TABLE1");
            run(*db, QStringLiteral("EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                    "INSERT INTO %2 (CODE_CLIENT, NAME) VALUES ('Z6' || :i, 'n'); "
                                    "INSERT INTO %2 (CODE_CLIENT, NAME) VALUES ('ZZ' || :i, 'n'); "
                                    "i = i + 1; END END")
                         .arg(rows)
                         .arg(table));
        }
    }

    TempHome home;
    TIBDatabase local, general;
};

TEST_F(ClientCodeTest, TheHighestNumberCountsOnlyCodesTheProgramCouldHaveMade) {
    struct Case {
        const char* what;
        QStringList codes;
        qint64 highest;
    };
    // -1 stands for no number at all; in the second case Z6100 wins over Z699 because its number
    // has more digits.
    const QList<Case> cases = {
        {"no clients", {}, -1},
        {"a longer number is higher whatever its digits", {"Z699", "Z6100", "Z698"}, 100},
        {"letters after the prefix are no number",
         {"Z69", "Z610", "Z6ABC", "Z61A", "Z6ZZZZZZZZZZZZZZZZZZ"},
         10},
        {"a number with leading zeros is never made", {"Z6007", "Z65", "Z60000000000000099"}, 5},
        {"zero is a number the program makes", {"Z60"}, 0},
        {"lower case and other prefixes are other codes",
         {"z6999", "Z7999", "A6999", "Z5999", "Z6", "Z612"},
         12},
        {"blanks around a code do not count", {" Z6300 ", "Z6299"}, 300},
        {"the longest number a code can hold", {"Z6999999999999999999", "Z61"}, 999999999999999999},
    };
    for (const Case& c : cases) {
        for (TIBDatabase* db : {&local, &general}) {
            const QString table = db == &local ? QStringLiteral("CLIENTS") : QStringLiteral("TABLE1");
            // Emptying the table first keeps one case's codes out of the next case's result.
            run(*db, QStringLiteral("DELETE FROM %1").arg(table));
            for (const QString& code : c.codes)
                put(*db, table, code);
            EXPECT_EQ(HighestClientNumber(db, table), c.highest) << c.what << " in " << table.toStdString();
        }
    }
}

TEST_F(ClientCodeTest, ANewCodeIsAboveEveryCodeOfBothBases) {
    put(local, QStringLiteral("CLIENTS"), QStringLiteral("Z6250"));
    put(local, QStringLiteral("CLIENTS"), QStringLiteral("Z60999"));
    put(general, QStringLiteral("TABLE1"), QStringLiteral("Z699"));
    put(general, QStringLiteral("TABLE1"), QStringLiteral("Z6300"));
    // Local Z6250 and shared Z6300 give 300, since Z60999 has a leading zero and counts for
    // nothing, so the next code is Z6301.
    EXPECT_EQ(ReserveClientCode(&local, &general), QStringLiteral("Z6301"));
    put(local, QStringLiteral("CLIENTS"), QStringLiteral("Z61000"));
    // Now local Z61000 is highest, so the shared base's 300 no longer decides and the code is
    // Z61001.
    EXPECT_EQ(ReserveClientCode(&local, &general), QStringLiteral("Z61001"));
    // Without the shared base the local codes and the kept counter decide.
    EXPECT_EQ(ReserveClientCode(&local, nullptr), QStringLiteral("Z61002"));
}

TEST_F(ClientCodeTest, TheHighestCodeIsReadThroughTheIndexInBothBases) {
    fillBoth(300);
    for (TIBDatabase* db : {&local, &general}) {
        const QString table = db == &local ? QStringLiteral("CLIENTS") : QStringLiteral("TABLE1");
        qint64 highest = 0;
        const Reads reads = readsOfHighest(*db, table, &highest);
        EXPECT_EQ(highest, 300) << table.toStdString();
        // No sequential reads means the lookup never walked the table; under 50 index reads is far
        // below the 300 "Z6" codes a range walk would touch.
        EXPECT_EQ(reads.walked, 0) << table.toStdString();
        // A walk of the whole range would read every one of the "Z6" codes.
        EXPECT_LT(reads.indexed, 50) << table.toStdString();
    }
}

TEST_F(ClientCodeTest, AnOlderDatabaseGetsTheIndexAndKeepsItsClients) {
    fillBoth(300);
    local.Close();
    local.Open();
    // Dropping the index makes the database look older; the upgrade must restore it without losing
    // any of the 600 rows.
    run(local, QStringLiteral("DROP INDEX IX_CLIENTS_CODE_NUMBER"));
    UpgradeProgramDatabase(&local);
    EXPECT_EQ(number(local, QStringLiteral("SELECT COUNT(*) FROM CLIENTS")), 600);
    qint64 highest = 0;
    const Reads reads = readsOfHighest(local, QStringLiteral("CLIENTS"), &highest);
    EXPECT_EQ(highest, 300);
    EXPECT_EQ(reads.walked, 0);
    EXPECT_LT(reads.indexed, 50);
}

// A shared base made before the index, or on a server where this seat may
// not add it, is not altered: the code is still right, only slower to read.
TEST_F(ClientCodeTest, ASharedBaseWithoutTheIndexStillGivesTheRightCode) {
    fillBoth(300);
    general.Close();
    general.Open();
    run(general, QStringLiteral("DROP INDEX IX_TABLE1_CODE_NUMBER"));
    put(general, QStringLiteral("TABLE1"), QStringLiteral("Z6400"));
    qint64 highest = 0;
    // Without the index the lookup walks the table, yet Z6400 is still found and the reserved code
    // goes above it to Z6401.
    EXPECT_GT(readsOfHighest(general, QStringLiteral("TABLE1"), &highest).walked, 0);
    EXPECT_EQ(highest, 400);
    EXPECT_EQ(ReserveClientCode(&local, &general), QStringLiteral("Z6401"));
}
