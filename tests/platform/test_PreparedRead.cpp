#include "DataSet.h"
#include "Database.h"
#include "PreparedRead.h"
#include "TempHome.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class PreparedReadTest : public testing::Test {
protected:
    void SetUp() override {
        path = home.File(QStringLiteral("BASE.fdb"));
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        db.DatabaseName = path;
        db.Open();
        other.DatabaseName = path;
        other.Open();
        QSqlQuery q(db.Sql());
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, CITY, SKYPETYPE, COMMENT, FOTO) "
            "VALUES ('Z61', 'Анна', 'Ševčík ', '1984-02-29', 'Kraków', 7, 'memo', x'FFD8')")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z62', '')")));
    }

    // Each row's values as the driver reads them.
    static PreparedRead::Rows driverRows(QSqlDatabase& sql, const QString& statement,
                                         const QVariantList& binds) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(statement)) << q.lastError().text().toStdString();
        for (const QVariant& v : binds)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        PreparedRead::Rows rows;
        while (q.next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < q.record().count(); ++i)
                row.push_back(q.value(i));
            rows.push_back(row);
        }
        return rows;
    }

    TempHome home;
    QString path;
    TIBDatabase db;
    TIBDatabase other;
};

const QString EveryColumn =
    QStringLiteral("SELECT T.CODE_CLIENT, T.NAME, T.SURNAME, T.BIRTHDAY, T.CITY, T.SKYPETYPE, "
                   "CAST(T.SKYPETYPE AS SMALLINT) AS SMALL, CAST(T.SKYPETYPE AS BIGINT) AS BIG, "
                   "CAST(T.SKYPETYPE AS DOUBLE PRECISION) / 2 AS HALF, CAST('x' AS CHAR(3)) AS PADDED, "
                   "CAST(NULL AS BLOB) AS FOTO, ") +
    RowKeySelect() + QStringLiteral(" FROM CLIENTS T WHERE T.CODE_CLIENT IN (?, ?, ?) ORDER BY 1");

} // namespace

// Every value, empty or not, comes with the type and content the driver
// gives it, so that rows read either way are the same rows.
TEST_F(PreparedReadTest, ValuesAreTheDriversValues) {
    const std::unique_ptr<PreparedRead> read = PreparedRead::Prepare(db.Sql(), EveryColumn);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ParameterCount(), 3);
    const QVariantList binds{QStringLiteral("Z61"), QStringLiteral("Z62"),
                             QVariant(QMetaType::fromType<QString>())};
    const std::optional<PreparedRead::Rows> rows = read->Run(binds);
    ASSERT_TRUE(rows);
    const PreparedRead::Rows expected = driverRows(db.Sql(), EveryColumn, binds);
    ASSERT_EQ(rows->size(), 2u);
    ASSERT_EQ(rows->size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ((*rows)[r].size(), expected[r].size());
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            const QVariant& mine = (*rows)[r][c];
            const QVariant& theirs = expected[r][c];
            EXPECT_EQ(mine.metaType(), theirs.metaType()) << r << ":" << c;
            EXPECT_EQ(mine.isNull(), theirs.isNull()) << r << ":" << c;
            EXPECT_EQ(mine, theirs) << r << ":" << c << " " << mine.toString().toStdString();
        }
    }
    EXPECT_EQ((*rows)[0][1].toString(), QStringLiteral("Анна"));
    EXPECT_EQ((*rows)[0][2].toString(), QStringLiteral("Ševčík "));
}

// A statement kept prepared sees what another connection commits after it
// was prepared, run after run.
TEST_F(PreparedReadTest, EveryRunSeesWhatOthersCommitted) {
    const std::unique_ptr<PreparedRead> read = PreparedRead::Prepare(db.Sql(), EveryColumn);
    ASSERT_TRUE(read);
    const QVariantList binds{QStringLiteral("Z61"), QStringLiteral("Z62"), QStringLiteral("Z63")};
    ASSERT_EQ(read->Run(binds)->size(), 2u);

    QSqlQuery q(other.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Changed' WHERE CODE_CLIENT = 'Z61'")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z62'")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z63', 'New')")));
    std::optional<PreparedRead::Rows> rows = read->Run(binds);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].toString(), QStringLiteral("Z61"));
    EXPECT_EQ((*rows)[0][1].toString(), QStringLiteral("Changed"));
    EXPECT_EQ((*rows)[1][0].toString(), QStringLiteral("Z63"));

    // Rows changed but not yet committed by the other connection stay as they were.
    ASSERT_TRUE(other.Sql().transaction());
    QSqlQuery pending(other.Sql());
    ASSERT_TRUE(
        pending.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Pending' WHERE CODE_CLIENT = 'Z63'")));
    rows = read->Run(binds);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[1][1].toString(), QStringLiteral("New"));
    other.Sql().rollback();
}

// What it does not carry it declines, and the driver reads instead: a blob
// with content, a bind of another type than the parameter's, text longer
// than the parameter, a column with decimals.
TEST_F(PreparedReadTest, DeclinesWhatItDoesNotCarry) {
    const QString withBlob = QStringLiteral("SELECT CODE_CLIENT, FOTO FROM CLIENTS WHERE CODE_CLIENT = ?");
    const std::unique_ptr<PreparedRead> read = PreparedRead::Prepare(db.Sql(), withBlob);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Run({QStringLiteral("Z62")}));
    EXPECT_FALSE(read->Run({QStringLiteral("Z61")}));
    EXPECT_FALSE(read->Run({QStringLiteral("Z6").repeated(50)}));
    EXPECT_FALSE(read->Run({1.5}));
    EXPECT_FALSE(read->Run({}));
    // After a declined run the statement still serves.
    const std::optional<PreparedRead::Rows> rows = read->Run({QStringLiteral("Z62")});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_TRUE((*rows)[0][1].isNull());

    EXPECT_FALSE(PreparedRead::Prepare(
        db.Sql(), QStringLiteral("SELECT CAST(1.25 AS NUMERIC(9, 2)) FROM RDB$DATABASE")));
    EXPECT_THROW(PreparedRead::Prepare(db.Sql(), QStringLiteral("SELECT NOPE FROM CLIENTS")), EDatabaseError);
}

// The connection keeps one statement for each text until it closes; after
// it opens again the statement is prepared anew on the new attachment.
TEST_F(PreparedReadTest, TheConnectionKeepsItsStatementsWhileOpen) {
    PreparedRead* kept = db.KeptRead(EveryColumn);
    ASSERT_TRUE(kept);
    EXPECT_EQ(db.KeptRead(EveryColumn), kept);
    EXPECT_TRUE(kept->PreparedOn(db.Sql()));
    EXPECT_FALSE(kept->PreparedOn(other.Sql()));
    db.Close();
    db.Open();
    PreparedRead* again = db.KeptRead(EveryColumn);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->PreparedOn(db.Sql()));
    EXPECT_EQ(again->Run({QStringLiteral("Z61"), QString(), QString()})->size(), 1u);
}
