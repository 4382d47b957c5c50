#include "Database.h"
#include "DatabaseUpgrade.h"
#include "FileModesHold.h"
#include "FullDisk.h"
#include "IBTable.h"
#include "SqlRows.h"
#include "TempHome.h"
#include "UniformChangeLog.h"
#include "UniformNotices.h"
#include "UniformSync.h"
#include "UserDataFolder.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>

// A local database and a shared base side by side, with a client row writer.
class UniformSyncTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateProgramDatabase(home.File(QStringLiteral("BASE.fdb"))), QString());
        ASSERT_EQ(CreateDatabaseFromScript(home.File(QStringLiteral("Uniform.fdb")), SharedBaseScript()),
                  QString());
        localDb.DatabaseName = home.File(QStringLiteral("BASE.fdb"));
        localDb.Open();
        generalDb.DatabaseName = home.File(QStringLiteral("Uniform.fdb"));
        generalDb.Open();
        local.TableName = QStringLiteral("CLIENTS");
        general.TableName = QStringLiteral("TABLE1");
    }

    static void put(TIBDatabase& db, const char* table, const QString& code, const QString& name,
                    const QByteArray& photo = "0") {
        QSqlQuery q(db.Sql());
        q.prepare(QStringLiteral(
                      "INSERT INTO %1 (CODE_CLIENT, NAME, BIRTHDAY, FOTO, DATECREATE) VALUES (?, ?, ?, ?, ?)")
                      .arg(QLatin1String(table)));
        q.addBindValue(code);
        q.addBindValue(name);
        q.addBindValue(QDate(1975, 5, 17));
        q.addBindValue(photo);
        q.addBindValue(QDate(2026, 1, 2));
        ASSERT_TRUE(q.exec());
    }

    static QStringList rows(TIBDatabase& db, const char* table) {
        QSqlQuery q(db.Sql());
        q.exec(QStringLiteral("SELECT CODE_CLIENT || '=' || NAME FROM %1 ORDER BY CODE_CLIENT")
                   .arg(QLatin1String(table)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    void sync(const QString& key, const QStringList& protectedKeys = {}) {
        EnsureSharedChangeLog(&generalDb);
        local.Close();
        general.Close();
        local.Open();
        general.Open();
        SyncTableRows(&local, &general, key, protectedKeys);
    }

    TempHome home;
    TIBDatabase localDb, generalDb;
    TIBTable local{&localDb}, general{&generalDb};
};

static void run(TIBDatabase& db, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db.Sql());
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

static QVariant value(TIBDatabase& db, const QString& sql) {
    QSqlQuery q(db.Sql());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

TEST_F(UniformSyncTest, PullMakesTheLocalTableEqualToTheSharedBase) {
    put(localDb, "CLIENTS", "Z61", "Old name");
    put(localDb, "CLIENTS", "Z62", "Gone elsewhere");
    put(localDb, "CLIENTS", "Z69", "Last and gone");
    put(generalDb, "TABLE1", "Z61", "New name");
    put(generalDb, "TABLE1", "Z63", "Added elsewhere");
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=New name", "Z63=Added elsewhere"}));
}

TEST_F(UniformSyncTest, PullKeepsClientsWaitingForTheirPush) {
    put(localDb, "CLIENTS", "Z61", "Shared");
    put(localDb, "CLIENTS", "Z62", "Not pushed yet");
    put(generalDb, "TABLE1", "Z61", "Shared");
    sync(QString(), {"Z62"});
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Shared", "Z62=Not pushed yet"}));
}

TEST_F(UniformSyncTest, AnEmptySharedBaseReceivesTheLocalClients) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(localDb, "CLIENTS", "Z62", "Boris");
    sync(QStringLiteral("0"));
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Anna", "Z62=Boris"}));
    EXPECT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z61=Anna", "Z62=Boris"}));
}

TEST_F(UniformSyncTest, PushAddsUpdatesAndDeletesOneClient) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(generalDb, "TABLE1", "Z60", "Other");
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z60=Other", "Z61=Anna"}));

    QSqlQuery(localDb.Sql())
        .exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Anna B' WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z60=Other", "Z61=Anna B"}));

    QSqlQuery(localDb.Sql()).exec(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z60=Other"}));

    sync(QStringLiteral("Z99")); // in neither table
    EXPECT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z60=Other"}));
}

TEST_F(UniformSyncTest, DatesAndThePhotoSurviveTheCopy) {
    QByteArray photo("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 5000; ++i)
        photo.append(char(i % 256));
    put(localDb, "CLIENTS", "Z61", "Anna", photo);
    sync(QStringLiteral("Z61"));
    general.Close();
    general.Open();
    ASSERT_FALSE(general.Eof());
    EXPECT_EQ(general.FieldByName(QStringLiteral("FOTO")).AsBytes(), photo);
    EXPECT_EQ(general.FieldByName(QStringLiteral("BIRTHDAY")).AsDateTime().date(), QDate(1975, 5, 17));
    EXPECT_EQ(general.FieldByName(QStringLiteral("DATECREATE")).AsDateTime().date(), QDate(2026, 1, 2));
}

TEST_F(UniformSyncTest, TrailingBlanksCountOnlyOnTheSharedSide) {
    put(localDb, "CLIENTS", "Z61  ", "Local blanks");
    put(generalDb, "TABLE1", "Z62  ", "Shared blanks");
    sync(QStringLiteral("Z61"));
    // The key goes over as it is stored.
    EXPECT_TRUE(rows(generalDb, "TABLE1").contains(QStringLiteral("Z61  =Local blanks")));
    sync(QStringLiteral("Z62")); // the shared key has blanks, the pushed one not: no match, no local row
    EXPECT_TRUE(rows(generalDb, "TABLE1").contains(QStringLiteral("Z62  =Shared blanks")));
}

// Values the old digest took for equal ("Dose 10" and "Dose 2 " have the same
// length and hash): every pull must bring the shared value over exactly,
// the first (every row compared) as well as the later ones (only changes).
TEST_F(UniformSyncTest, APullCopiesValuesThatOnlyAHashWouldTakeForEqual) {
    const QByteArray photo(3000, 'a');
    QByteArray otherPhoto = photo;
    otherPhoto[1500] = 'b'; // same length, one byte apart
    put(localDb, "CLIENTS", "Z61", "Anna", photo);
    put(generalDb, "TABLE1", "Z61", "Anna", photo);
    put(localDb, "CLIENTS", "Z62", "Boris", photo);
    put(generalDb, "TABLE1", "Z62", "Boris", otherPhoto);
    run(localDb, QStringLiteral("UPDATE CLIENTS SET COMMENT = 'Dose 10'"));
    run(generalDb,
        QStringLiteral(
            "UPDATE TABLE1 SET COMMENT = CASE CODE_CLIENT WHEN 'Z61' THEN 'Dose 2 ' ELSE 'Dose 10' END"));
    const auto localValue = [this](const char* column, const char* code) {
        return value(localDb, QStringLiteral("SELECT %1 FROM CLIENTS WHERE CODE_CLIENT = '%2'")
                                  .arg(QLatin1String(column), QLatin1String(code)));
    };
    sync(QString()); // the first pull compares every row
    EXPECT_EQ(localValue("COMMENT", "Z61").toString(), QStringLiteral("Dose 2 "));
    EXPECT_EQ(localValue("FOTO", "Z62").toByteArray(), otherPhoto);

    run(generalDb, QStringLiteral("UPDATE TABLE1 SET COMMENT = 'Dose 10' WHERE CODE_CLIENT = 'Z61'"));
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET FOTO = ? WHERE CODE_CLIENT = 'Z62'"), {photo});
    sync(QString()); // a later one reads the changed clients
    EXPECT_EQ(localValue("COMMENT", "Z61").toString(), QStringLiteral("Dose 10"));
    EXPECT_EQ(localValue("FOTO", "Z62").toByteArray(), photo);
}

// After the first pull only the shared base's change log says what to read:
// a local row the log does not name is left as it is.
TEST_F(UniformSyncTest, ALaterPullReadsOnlyTheChangedClients) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(generalDb, "TABLE1", "Z61", "Anna");
    put(generalDb, "TABLE1", "Z62", "Boris");
    sync(QString());
    const QVariant remembered = value(localDb, QStringLiteral("SELECT LAST_CHANGE FROM UNIFORM_SYNC"));
    ASSERT_FALSE(remembered.isNull());
    run(localDb, QStringLiteral("UPDATE CLIENTS SET NAME = 'Changed here only' WHERE CODE_CLIENT = 'Z61'"));
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET NAME = 'Boris B' WHERE CODE_CLIENT = 'Z62'"));
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Changed here only", "Z62=Boris B"}));
    EXPECT_GT(value(localDb, QStringLiteral("SELECT LAST_CHANGE FROM UNIFORM_SYNC")).toLongLong(),
              remembered.toLongLong());
}

// The rows a fill wrote are logged in the fill's own transaction; the next
// pull must not read them back one by one (20,000 clients took seconds).
TEST_F(UniformSyncTest, TheClientsOfAFillAreNotReadAgainAtTheNextPull) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(localDb, "CLIENTS", "Z62", "Boris");
    sync(QString());
    ASSERT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z61=Anna", "Z62=Boris"}));
    const auto stillToRead = [&] {
        const QVariant last = value(localDb, QStringLiteral("SELECT LAST_CHANGE FROM UNIFORM_SYNC"));
        const QVariant oldest = value(localDb, QStringLiteral("SELECT OLDEST_ACTIVE FROM UNIFORM_SYNC"));
        return value(generalDb,
                     QStringLiteral("SELECT COUNT(*) FROM TABLE1_CHANGES WHERE CHANGE_NO > %1 OR TXN >= %2")
                         .arg(last.toLongLong())
                         .arg(oldest.toLongLong()))
            .toInt();
    };
    EXPECT_EQ(stillToRead(), 0);
    // A change made after the fill is still read, and then no more.
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET NAME = 'Boris B' WHERE CODE_CLIENT = 'Z62'"));
    EXPECT_EQ(stillToRead(), 1);
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Anna", "Z62=Boris B"}));
    EXPECT_EQ(stillToRead(), 0);
}

// A base this database has synchronised with and that its peers emptied is
// not filled again: the deletions arrive here.
TEST_F(UniformSyncTest, ClientsDeletedByPeersAreDeletedHereEvenWhenNoneIsLeft) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(localDb, "CLIENTS", "Z62", "Boris");
    sync(QString()); // a new, empty base: it receives both
    ASSERT_EQ(rows(generalDb, "TABLE1"), QStringList({"Z61=Anna", "Z62=Boris"}));
    run(generalDb, QStringLiteral("DELETE FROM TABLE1 WHERE CODE_CLIENT = 'Z61'"));
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z62=Boris"}));
    run(generalDb, QStringLiteral("DELETE FROM TABLE1"));
    sync(QString());
    EXPECT_TRUE(rows(localDb, "CLIENTS").isEmpty());
    EXPECT_TRUE(rows(generalDb, "TABLE1").isEmpty());
}

// A shared base made before the change log existed gets it at its next
// synchronisation, and a database that never saw this log compares every
// row once (the shared base wins) and from then on reads only changes.
TEST_F(UniformSyncTest, AnOldSharedBaseGetsTheChangeLog) {
    put(localDb, "CLIENTS", "Z61", "Anna");
    put(localDb, "CLIENTS", "Z62", "Deleted by a peer long ago");
    put(generalDb, "TABLE1", "Z61", "Anna B");
    ASSERT_TRUE(
        value(generalDb,
              QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABLE1_CHANGES'"))
            .isNull());
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Anna B"}));
    const QString id = value(generalDb, QStringLiteral("SELECT BASE_ID FROM TABLE1_BASE")).toString();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(value(localDb, QStringLiteral("SELECT BASE_ID FROM UNIFORM_SYNC")).toString(), id);
    run(generalDb,
        QStringLiteral("INSERT INTO TABLE1 (CODE_CLIENT, NAME) VALUES ('Z63', 'Added by a peer')"));
    EXPECT_EQ(
        value(generalDb, QStringLiteral("SELECT COUNT(*) FROM TABLE1_CHANGES WHERE CODE_CLIENT = 'Z63'"))
            .toInt(),
        1);
    sync(QString());
    EXPECT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z61=Anna B", "Z63=Added by a peer"}));
    // Running the upgrade again changes nothing.
    EnsureSharedChangeLog(&generalDb);
    EXPECT_EQ(value(generalDb, QStringLiteral("SELECT COUNT(*) FROM TABLE1_BASE")).toInt(), 1);
}

// A local database made before the synchronisation remembered anything.
TEST(DatabaseUpgrade, AnOldDatabaseGetsTheNewTableAndIndex) {
    TempHome home;
    ASSERT_EQ(CreateProgramDatabase(home.File(QStringLiteral("BASE.fdb"))), QString());
    TIBDatabase db;
    db.DatabaseName = home.File(QStringLiteral("BASE.fdb"));
    db.Open();
    run(db, QStringLiteral("DROP TABLE UNIFORM_SYNC"));
    run(db, QStringLiteral("DROP TABLE UNIFORM_PENDING"));
    run(db, QStringLiteral("DROP TABLE UNIFORM_DELIVERED"));
    run(db, QStringLiteral("DROP TABLE UNIFORM_NOTICES"));
    run(db, QStringLiteral("DROP INDEX IX_TESTS_CLIENT_CODE"));
    UpgradeProgramDatabase(&db);
    UpgradeProgramDatabase(&db);
    // The waiting clients' table as a version before kept it.
    run(db, QStringLiteral("ALTER TABLE UNIFORM_PENDING DROP SHARED_ROW"));
    UpgradeProgramDatabase(&db);
    RecordPendingPush(&db, QStringLiteral("Z61"), false, {{QStringLiteral("NAME"), QStringLiteral("Anna")}});
    EXPECT_EQ(PendingSharedRow(&db, QStringLiteral("Z61")).value(QStringLiteral("NAME")),
              QStringLiteral("Anna"));
    // The notices' table numbers what it keeps by itself.
    for (int i = 0; i < 2; ++i)
        KeepNotices(
            &db, {},
            {LostChange{LostChange::Kind::Deleted, QStringLiteral("Z61"), QStringLiteral("Anna"), {}}});
    const QList<KeptNotice> kept = KeptNotices(&db);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_LT(kept[0].id, kept[1].id);
    EXPECT_FALSE(value(db, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                          "'UNIFORM_PENDING' AND RDB$FIELD_NAME = 'SHARED_ROW'"))
                     .isNull());
    for (const char* table : {"UNIFORM_SYNC", "UNIFORM_PENDING", "UNIFORM_DELIVERED", "UNIFORM_NOTICES"})
        EXPECT_FALSE(value(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                   .arg(QLatin1String(table)))
                         .isNull())
            << table;
    EXPECT_EQ(
        value(db, QStringLiteral(
                      "SELECT RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TESTS_CLIENT_CODE'"))
            .toInt(),
        1); // descending
}

TEST_F(UniformSyncTest, PendingPushesAreRememberedUntilDelivered) {
    EXPECT_TRUE(PendingPushes(&localDb).isEmpty());
    RecordPendingPush(&localDb, QStringLiteral("Z62"), true);
    RecordPendingPush(&localDb, QStringLiteral("Z61"));
    RecordPendingPush(&localDb, QStringLiteral("Z62")); // an edit keeps it new
    EXPECT_EQ(PendingPushes(&localDb), QStringList({"Z61", "Z62"}));
    EXPECT_TRUE(IsNewPendingClient(&localDb, QStringLiteral("Z62")));
    EXPECT_FALSE(IsNewPendingClient(&localDb, QStringLiteral("Z61")));
    EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z61")));
    EXPECT_FALSE(FirstReportOfPendingPush(QStringLiteral("Z61")));
    RemovePendingPush(&localDb, QStringLiteral("Z61"));
    EXPECT_EQ(PendingPushes(&localDb), QStringList({"Z62"}));
    // Should it fail again later, the user hears of it again.
    EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z61")));
}

// What a client's row was before its first waiting change comes back value
// for value (null apart from empty, dates, bytes) until its push is done; a
// later change while it waits keeps the first.
TEST_F(UniformSyncTest, TheRowReadBeforeAWaitingChangeIsKeptExactly) {
    const QVariantMap read{{"CODE_CLIENT", QStringLiteral("Z61")},
                           {"NAME", QStringLiteral("Anna")},
                           {"TEL1", QVariant(QMetaType::fromType<QString>())},
                           {"TEL2", QString(QLatin1String(""))},
                           {"BIRTHDAY", QDate(1975, 5, 17)},
                           {"SKYPETYPE", -1},
                           {"FOTO", QByteArray("\xFF\xD8\x00 bytes", 9)}};
    RecordPendingPush(&localDb, QStringLiteral("Z61"), false, read);
    RecordPendingPush(&localDb, QStringLiteral("Z61"), false, {{"NAME", QStringLiteral("Anne")}});
    RecordPendingPush(&localDb, QStringLiteral("Z62"), true, read); // new: the shared base never had it
    const QVariantMap back = PendingSharedRow(&localDb, QStringLiteral("Z61"));
    ASSERT_EQ(back.keys(), read.keys());
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        EXPECT_EQ(back[it.key()].isNull(), it->isNull()) << it.key().toStdString();
        EXPECT_EQ(back[it.key()], *it) << it.key().toStdString();
    }
    EXPECT_TRUE(PendingSharedRow(&localDb, QStringLiteral("Z62")).isEmpty());
    RemovePendingPush(&localDb, QStringLiteral("Z61"));
    EXPECT_TRUE(PendingSharedRow(&localDb, QStringLiteral("Z61")).isEmpty());
}

// The note that a client was reported is a file; when the disk refuses it the
// list stays as it was and the reason is written out, not dropped.
TEST_F(UniformSyncTest, AReportNoteTheDiskRefusesIsNotSilent) {
    EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z61")));
    const QString note = UserDataFile(QStringLiteral("UniformPendingReported.txt"));
    const QByteArray before = ReadFile(note);
    testing::internal::CaptureStderr();
    {
        FullDisk full;
        EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z62")));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("UniformPendingReported.txt"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(note), before);
}

// The list an older version kept in a file moves into the database.
TEST_F(UniformSyncTest, AnOlderPendingListIsAdopted) {
    const QString file = UserDataFile(QStringLiteral("UniformPending.txt"));
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("Z61\nZ63\n");
    older.close();
    AdoptPendingFile(&localDb);
    EXPECT_EQ(PendingPushes(&localDb), QStringList({"Z61", "Z63"}));
    EXPECT_FALSE(QFile::exists(file));
}

// A list this user may not read is neither replaced by one holding only the
// newest key nor removed before its keys were taken; each is named.
TEST_F(UniformSyncTest, AListThatCannotBeReadIsLeftAsItIs) {
    const QString older = WriteFile(UserDataFile(QStringLiteral("UniformPending.txt")), "Z61\nZ63\n");
    const QString note = WriteFile(UserDataFile(QStringLiteral("UniformPendingReported.txt")), "Z61\n");
    for (const QString& file : {older, note})
        ASSERT_TRUE(QFile::setPermissions(file, {}));
    testing::internal::CaptureStderr();
    {
        FileModesHold modes;
        AdoptPendingFile(&localDb);
        EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z62")));
        EXPECT_TRUE(FirstReportOfPendingPush(QStringLiteral("Z61"))) << "a list not read knows no client";
        RemovePendingPush(&localDb, QStringLiteral("Z61"));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("UniformPending.txt"), std::string::npos) << said;
    EXPECT_NE(said.find("UniformPendingReported.txt"), std::string::npos) << said;
    EXPECT_TRUE(PendingPushes(&localDb).isEmpty());
    for (const QString& file : {older, note}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0u) << file.toStdString();
    }
    EXPECT_EQ(ReadFile(older), QByteArray("Z61\nZ63\n"));
    EXPECT_EQ(ReadFile(note), QByteArray("Z61\n"));

    // Once it can be read, the older list is taken in as before.
    for (const QString& file : {older, note})
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    AdoptPendingFile(&localDb);
    EXPECT_EQ(PendingPushes(&localDb), QStringList({"Z61", "Z63"}));
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(FirstReportOfPendingPush(QStringLiteral("Z61")));
}

// A pull never puts one person over another who carries the same code: the
// local one moves to a new code, the shared one comes in under the old one.
// An edit of the same person elsewhere still comes over.
struct PersonCase {
    const char* name;
    const char* sharedChange; // SQL on the shared Z62, which starts equal to the local one
    bool samePerson;
};

class PersonTest : public UniformSyncTest, public testing::WithParamInterface<PersonCase> {};

TEST_P(PersonTest, APullNeverPutsOnePersonOverAnother) {
    for (const bool firstPull : {true, false}) {
        SCOPED_TRACE(firstPull ? "first pull" : "later pull");
        run(localDb, QStringLiteral("DELETE FROM CLIENTS"));
        run(localDb, QStringLiteral("DELETE FROM UNIFORM_SYNC"));
        run(localDb, QStringLiteral("DELETE FROM UNIFORM_PENDING"));
        run(generalDb, QStringLiteral("DELETE FROM TABLE1"));
        put(localDb, "CLIENTS", "Z62", "Anna");
        run(localDb, QStringLiteral("UPDATE CLIENTS SET SURNAME = 'Tamm'"));
        if (!firstPull) {
            put(generalDb, "TABLE1", "Z62", "Anna");
            run(generalDb, QStringLiteral("UPDATE TABLE1 SET SURNAME = 'Tamm'"));
            sync(QString());
            ASSERT_EQ(rows(localDb, "CLIENTS"), QStringList({"Z62=Anna"}));
            run(generalDb, QStringLiteral("DELETE FROM TABLE1"));
        }
        put(generalDb, "TABLE1", "Z62", "Anna");
        run(generalDb, QStringLiteral("UPDATE TABLE1 SET SURNAME = 'Tamm'"));
        run(generalDb, QLatin1String(GetParam().sharedChange));
        const QString shared = rows(generalDb, "TABLE1").front();
        EnsureSharedChangeLog(&generalDb);
        local.Close();
        general.Close();
        local.Open();
        general.Open();
        QList<ClientCodeChange> moved;
        SyncTableRows(&local, &general, QString(), {}, &moved);
        const QStringList after = rows(localDb, "CLIENTS");
        if (GetParam().samePerson) {
            EXPECT_TRUE(moved.isEmpty());
            EXPECT_EQ(after, QStringList({shared}));
            continue;
        }
        ASSERT_EQ(moved.size(), 1);
        EXPECT_EQ(moved[0].oldCode, QStringLiteral("Z62"));
        EXPECT_EQ(moved[0].movedClient, QStringLiteral("Anna Tamm"));
        EXPECT_EQ(after, QStringList({shared, moved[0].newCode + QStringLiteral("=Anna")}));
        EXPECT_EQ(PendingPushes(&localDb), QStringList({moved[0].newCode}));
        EXPECT_TRUE(IsNewPendingClient(&localDb, moved[0].newCode));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PersonTest,
    testing::Values(
        PersonCase{"NameCorrected", "UPDATE TABLE1 SET NAME = 'Anne'", true},
        PersonCase{"SurnameChanged", "UPDATE TABLE1 SET SURNAME = 'Kask', COMMENT = 'Married'", true},
        PersonCase{"ARelative", "UPDATE TABLE1 SET NAME = 'Mari', BIRTHDAY = DATE '2001-09-01'", false},
        PersonCase{"AnotherPerson",
                   "UPDATE TABLE1 SET NAME = 'Boris', SURNAME = 'Kask', BIRTHDAY = DATE '1990-01-01'", false},
        PersonCase{"CreatedOnAnotherDay", "UPDATE TABLE1 SET NAME = 'Anne', DATECREATE = DATE '2026-02-01'",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// A client created here whose code the shared base already gives another
// person: the push keeps that person and sends this client under a new code.
TEST_F(UniformSyncTest, APushOfANewClientNeverOverwritesAnother) {
    put(localDb, "CLIENTS", "Z62", "Anna");
    run(localDb, QStringLiteral("INSERT INTO SYMPTOMS (CODE_CLIENT, DATA) VALUES ('Z62', 'answers')"));
    RecordPendingPush(&localDb, QStringLiteral("Z62"), true);
    put(generalDb, "TABLE1", "Z62", "Anne"); // one letter apart, and still another client
    EnsureSharedChangeLog(&generalDb);
    local.Open();
    general.Open();
    QList<ClientCodeChange> moved;
    SyncTableRows(&local, &general, QStringLiteral("Z62"), {}, &moved);
    ASSERT_EQ(moved.size(), 1);
    const QString code = moved[0].newCode;
    EXPECT_NE(code, QStringLiteral("Z62"));
    QStringList both({"Z62=Anne", code + QStringLiteral("=Anna")});
    both.sort();
    EXPECT_EQ(rows(generalDb, "TABLE1"), both);
    EXPECT_EQ(rows(localDb, "CLIENTS"), both);
    EXPECT_EQ(value(localDb, QStringLiteral("SELECT CODE_CLIENT FROM SYMPTOMS")).toString(), code);
    // The same push again, with its mark not yet cleared, changes nothing.
    SyncTableRows(&local, &general, code);
    EXPECT_EQ(rows(generalDb, "TABLE1"), both);
}

// The first pull reads both sides a batch of codes at a time; across many
// batches it stays exact: values only a hash would take for equal, a photo
// one byte apart, clients deleted and added elsewhere, and clients whose
// push failed (kept as they are).
TEST_F(UniformSyncTest, AFirstPullInBatchesStaysExact) {
    const QString fill = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4500) DO BEGIN "
        "INSERT INTO %1 (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, FOTO, DATECREATE, COMMENT) VALUES "
        "('Z6' || :I, 'Name' || :I, 'Surname', DATE '1975-05-17', '0', DATE '2026-01-02', 'Dose 10'); "
        "I = I + 1; END END");
    run(localDb, fill.arg(QLatin1String("CLIENTS")));
    run(generalDb, fill.arg(QLatin1String("TABLE1")));
    const QByteArray photo(3000, 'a');
    QByteArray otherPhoto = photo;
    otherPhoto[1500] = 'b';
    run(localDb, QStringLiteral("UPDATE CLIENTS SET FOTO = ? WHERE CODE_CLIENT IN ('Z6999', 'Z64321')"),
        {photo});
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET FOTO = ? WHERE CODE_CLIENT = 'Z6999'"), {otherPhoto});
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET FOTO = ? WHERE CODE_CLIENT = 'Z64321'"), {photo});
    run(generalDb, QStringLiteral("UPDATE TABLE1 SET COMMENT = 'Dose 2 ' WHERE CODE_CLIENT IN "
                                  "('Z61', 'Z62999', 'Z64500', 'Z61234')"));
    run(generalDb, QStringLiteral("DELETE FROM TABLE1 WHERE CODE_CLIENT IN ('Z63', 'Z63777', 'Z6100')"));
    run(generalDb, QStringLiteral("INSERT INTO TABLE1 (CODE_CLIENT, NAME, DATECREATE) VALUES "
                                  "('Z69999', 'Added elsewhere', DATE '2026-01-02')"));
    put(localDb, "CLIENTS", "Z68888", "Waiting for its push");
    run(localDb, QStringLiteral("UPDATE CLIENTS SET COMMENT = 'Mine' WHERE CODE_CLIENT = 'Z64000'"));
    sync(QString(), {"Z68888", "Z64000"});

    const QString everything = QStringLiteral(
        "SELECT CODE_CLIENT || '|' || NAME || '|' || COALESCE(SURNAME, '') || '|' || COALESCE(CAST(BIRTHDAY "
        "AS VARCHAR(12)), '') || "
        "'|' || COALESCE(CAST(DATECREATE AS VARCHAR(12)), '') || '|' || COALESCE(COMMENT, '') || '|' || "
        "OCTET_LENGTH(FOTO) || '|' || "
        "HASH(FOTO) FROM %1 WHERE CODE_CLIENT NOT IN ('Z68888', 'Z64000') ORDER BY CODE_CLIENT");
    const QStringList mine = SqlRows(localDb.Sql(), everything.arg(QLatin1String("CLIENTS")));
    EXPECT_EQ(mine.size(), 4500 - 3 + 1 - 1);
    EXPECT_EQ(mine, SqlRows(generalDb.Sql(), everything.arg(QLatin1String("TABLE1"))));
    EXPECT_EQ(
        value(localDb, QStringLiteral("SELECT FOTO FROM CLIENTS WHERE CODE_CLIENT = 'Z6999'")).toByteArray(),
        otherPhoto);
    EXPECT_EQ(
        value(localDb, QStringLiteral("SELECT COMMENT FROM CLIENTS WHERE CODE_CLIENT = 'Z62999'")).toString(),
        QStringLiteral("Dose 2 "));
    EXPECT_EQ(
        value(localDb, QStringLiteral("SELECT COMMENT FROM CLIENTS WHERE CODE_CLIENT = 'Z64000'")).toString(),
        QStringLiteral("Mine"));
    EXPECT_EQ(
        value(localDb, QStringLiteral("SELECT NAME FROM CLIENTS WHERE CODE_CLIENT = 'Z68888'")).toString(),
        QStringLiteral("Waiting for its push"));
}

// Short photos are compared by their bytes in the first pull: one byte apart
// is another photo and is taken, the same bytes leave the row alone. Bytes
// that are no text (a lone 0xFF or 0xFE, a zero) tell photos apart as well.
TEST_F(UniformSyncTest, AFirstPullTellsShortPhotosApartByTheirBytes) {
    struct Bytes {
        char fill;
        char other;
    };
    const Bytes cases[] = {{'a', 'b'}, {'\xFF', '\xFE'}, {' ', '\0'}, {'\x80', '\xC3'}};
    QList<QPair<QByteArray, QByteArray>> photos;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QByteArray photo(200, cases[i].fill);
        QByteArray otherPhoto = photo;
        otherPhoto[100] = cases[i].other;
        photos.append({photo, otherPhoto});
        const QString taken = QStringLiteral("Z6%1").arg(2 * i + 1);
        const QString kept = QStringLiteral("Z6%1").arg(2 * i + 2);
        for (const QString& code : {taken, kept}) {
            put(localDb, "CLIENTS", code, QStringLiteral("Same"));
            put(generalDb, "TABLE1", code, QStringLiteral("Same"));
            run(localDb, QStringLiteral("UPDATE CLIENTS SET FOTO = ? WHERE CODE_CLIENT = ?"), {photo, code});
        }
        run(generalDb, QStringLiteral("UPDATE TABLE1 SET FOTO = ? WHERE CODE_CLIENT = ?"),
            {otherPhoto, taken});
        run(generalDb, QStringLiteral("UPDATE TABLE1 SET FOTO = ? WHERE CODE_CLIENT = ?"), {photo, kept});
    }
    sync(QString());
    for (int i = 0; i < photos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(localDb,
                        QStringLiteral("SELECT FOTO FROM CLIENTS WHERE CODE_CLIENT = 'Z6%1'").arg(2 * i + 1))
                      .toByteArray(),
                  photos[i].second);
        EXPECT_EQ(value(localDb,
                        QStringLiteral("SELECT FOTO FROM CLIENTS WHERE CODE_CLIENT = 'Z6%1'").arg(2 * i + 2))
                      .toByteArray(),
                  photos[i].first);
    }
}
