#include "Database.h"
#include "EngineFullDisk.h"
#include "TempHome.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

// The program's database, made and opened in a temporary home.
class OpenDatabase : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        db.DatabaseName = path;
        db.Open();
    }

    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    TIBDatabase db;
};

// Two copies of the program share the user's database files, so a second
// process must be able to open a file this one holds open.
TEST_F(OpenDatabase, ASecondProcessOpensTheSameFile) {
    ASSERT_TRUE(db.Connected());

    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), path});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT 'shared' FROM RDB$DATABASE;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    EXPECT_TRUE(isql.readAllStandardOutput().contains("shared")) << isql.readAllStandardError().toStdString();
}

TEST(Database, AFailedOpenSaysWhyAndShowsNoPassword) {
    TempHome home;
    TIBDatabase db;
    db.DatabaseName = home.File(QStringLiteral("missing.fdb"));
    db.Password = QStringLiteral("s3cret-word");
    try {
        db.Open();
        FAIL() << "opened a missing file";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
        EXPECT_FALSE(e.Message().contains(QStringLiteral("s3cret-word")));
    }
    EXPECT_FALSE(db.Connected());
}

// Values are bound in order and never become part of the statement; a
// statement that cannot be prepared or run says so with its context.
TEST_F(OpenDatabase, RunStatementBindsInOrderAndNamesItsContextOnFailure) {
    QSqlQuery q = RunStatement(
        &db, QStringLiteral("SELECT CAST(? AS VARCHAR(20)) || CAST(? AS VARCHAR(20)) FROM RDB$DATABASE"),
        {QStringLiteral("a'b"), QStringLiteral("c")}, QStringLiteral("Reading"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("a'bc"));
    const std::pair<const char*, QVariantList> failing[] = {
        {"SELECT FROM NOWHERE", {}},                                    // cannot be prepared
        {"INSERT INTO CLIENTS (CODE_CLIENT) VALUES (?)", {QVariant()}}, // cannot be run: no code
    };
    for (const auto& [sql, binds] : failing) {
        try {
            RunStatement(&db, QLatin1String(sql), binds, QStringLiteral("Reading the test"));
            ADD_FAILURE() << sql << " ran";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Reading the test: ")))
                << e.Message().toStdString();
        }
    }
}

// A commit the engine refuses for want of room ends nothing half: the row
// keeps its stored value, and once there is room again the same row can be
// written, however the transaction was begun.
TEST_F(OpenDatabase, ACommitRefusedOnAFullDiskLeavesTheRowUnlockedAndAsStored) {
    RunStatement(
        &db,
        QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, COMMENT) VALUES ('Z60', 'Anna', 'kept')"), {},
        QStringLiteral("Adding"));
    // Larger than a page: it needs pages the full disk has no room for.
    const QString longComment(40000, QLatin1Char('w'));
    const auto update = [this](const QString& comment) {
        RunStatement(&db, QStringLiteral("UPDATE CLIENTS SET COMMENT = ? WHERE CODE_CLIENT = 'Z60'"),
                     {comment}, QStringLiteral("Writing"));
    };
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"own transaction", [&](const QString& comment) { InOwnTransaction(&db, [&] { update(comment); }); }},
        {"explicit transaction",
         [&](const QString& comment) {
             TIBTransaction transaction(&db);
             transaction.AutoCommit = false;
             transaction.StartTransaction();
             try {
                 update(comment);
                 transaction.Commit();
             } catch (...) {
                 transaction.Rollback();
                 throw;
             }
         }},
    };
    const auto stored = [this] {
        QSqlQuery q =
            RunStatement(&db, QStringLiteral("SELECT COMMENT FROM CLIENTS WHERE CODE_CLIENT = 'Z60'"), {},
                         QStringLiteral("Reading"));
        return q.next() ? q.value(0).toString() : QStringLiteral("missing");
    };
    for (const auto& [name, write] : ways) {
        SCOPED_TRACE(name);
        {
            EngineFullDisk full(db.Sql());
            EXPECT_THROW(write(longComment + QLatin1String(name)), EDatabaseError);

            EXPECT_FALSE(db.InTransaction());
        }
        EXPECT_EQ(stored(), QStringLiteral("kept"));
        write(QLatin1String(name));
        EXPECT_EQ(stored(), QLatin1String(name));
        write(QStringLiteral("kept"));
    }
}
