#include "ClientCode.h"
#include "ClientPanel.h"
#include "ClientStore.h"
#include "ClientUnit.h"
#include "EngineFolders.h"
#include "IniFile.h"
#include "SinhronizeUnit.h"
#include "ULocalization.h"
#include "UniformSync.h"
#include "test_ClientProgram.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/mount.h>

class SinhronizeTest : public ClientProgram {
protected:
    void sync(const QString& key) { SyncWithUniformBase(basePath(), QStringLiteral("CLIENTS"), key); }

    // A shared base whose TABLE1 holds names of up to 60 characters, which
    // CLIENTS cannot take: copying such a row fails half-way through a pull.
    void makeWideUniformBase() {
        QDir().mkpath(maker + QStringLiteral("/Uniform Base"));
        QFile shipped(SharedBaseScript());
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray script = shipped.readAll();
        script.replace("\"NAME\" VARCHAR(30)", "\"NAME\" VARCHAR(60)");
        const QString path = home.File(QStringLiteral("wide.sql"));
        QFile wide(path);
        ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
        wide.write(script);
        wide.close();
        ASSERT_EQ(CreateDatabaseFromScript(uniformPath(), path).toStdString(), std::string());
    }

    // The clients this database still has to push.
    QStringList pending() {
        TIBDatabase db;
        db.DatabaseName = basePath();
        db.Open();
        return PendingPushes(&db);
    }

    // Runs SQL through isql-fb, another process, on the shared base.
    QString isql(const QByteArray& sql) {
        QProcess process;
        process.start(QStringLiteral("isql-fb"),
                      {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), uniformPath()});
        if (!process.waitForStarted())
            return QStringLiteral("isql-fb did not start");
        process.write(sql);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }
};

TEST_F(SinhronizeTest, TheFirstStartSeedsTheSharedBaseWithTheLocalClients) {
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QStringLiteral("Boris"));
    ASSERT_FALSE(QFile::exists(uniformPath()));
    sync(QString());
    EXPECT_TRUE(QFile::exists(uniformPath()));
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Anna", "Z62=Boris"}));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna", "Z62=Boris"}));
}

TEST_F(SinhronizeTest, APullAddsUpdatesAndRemoves) {
    makeUniformBase();
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Old name"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QStringLiteral("Deleted elsewhere"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z61"), QStringLiteral("New name"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z63"), QStringLiteral("Added elsewhere"));
    exec(uniformPath(),
         QStringLiteral("UPDATE TABLE1 SET FOTO = ?, BIRTHDAY = DATE '1961-07-30' WHERE CODE_CLIENT = 'Z63'"),
         {QByteArray("\xFF\xD8\xFF\xE0 photo bytes", 16)});
    sync(QStringLiteral("0"));
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=New name", "Z63=Added elsewhere"}));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT BIRTHDAY, OCTET_LENGTH(FOTO), DATECREATE FROM CLIENTS "
                                              "WHERE CODE_CLIENT = 'Z63'")),
              QStringList({"1961-07-30|16|2026-01-05"}));
    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(SinhronizeTest, APushAddsChangesAndDeletesOneClient) {
    makeUniformBase();
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z60"), QStringLiteral("Other"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QStringLiteral("Not pushed"));
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Other", "Z61=Anna"}));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Anne' WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Other", "Z61=Anne"}));
    exec(basePath(), QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Other"}));
}

TEST_F(SinhronizeTest, AFailedPushIsDeliveredBeforeTheNextPull) {
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Shared"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QStringLiteral("New while away"));
    // The shared base is there but is no database.
    QDir().mkpath(maker + QStringLiteral("/Uniform Base"));
    QFile broken(uniformPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a database");
    broken.close();
    testing::internal::CaptureStderr();
    sync(QStringLiteral("Z62"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shared client base"), std::string::npos);
    EXPECT_EQ(pending(), QStringList({"Z62"}));
    // A shared base that is no database is said once, not passed over.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("not a valid database")));

    QFile::remove(uniformPath());
    makeUniformBase();
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z61"), QStringLiteral("Shared"));
    sync(QString());
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Shared", "Z62=New while away"}));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Shared", "Z62=New while away"}));
    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(SinhronizeTest, AFailedPullLeavesTheLocalClientsAsTheyWere) {
    makeWideUniformBase();
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Local name"));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QStringLiteral("Waiting for its push"));
    exec(basePath(),
         QStringLiteral("INSERT INTO UNIFORM_PENDING (CODE_CLIENT, NEW_CLIENT) VALUES ('Z62', 0)"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z61"), QStringLiteral("Shared name"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z69"),
              QStringLiteral("A name far too long for the local table"));
    const QStringList local = clients(basePath());
    testing::internal::CaptureStderr();
    sync(QString());
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(clients(basePath()), local);
    // The waiting client went over on its own before the pull failed.
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Shared name", "Z62=Waiting for its push",
                                                             "Z69=A name far too long for the local table"}));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_FALSE(data->LokalDatabase->Connected());
    EXPECT_FALSE(data->GeneralDatabase->Connected());
}

// A shared base whose names are WIN1251 cannot hold every name the program
// can: that one client stays waiting, the user hears of it once, and the
// other clients still go both ways.
TEST_F(SinhronizeTest, AClientTheSharedBaseRefusesBlocksNothingElse) {
    QDir().mkpath(maker + QStringLiteral("/Uniform Base"));
    QFile original(SharedBaseScript());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray script = original.readAll();
    script.replace("\"NAME\" VARCHAR(30)", "\"NAME\" VARCHAR(30) CHARACTER SET WIN1251");
    const QString path = WriteFile(home.File(QStringLiteral("win1251.sql")), script);
    ASSERT_EQ(CreateDatabaseFromScript(uniformPath(), path).toStdString(), std::string());
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    sync(QString()); // a new base: Anna goes there
    addClient(basePath(), "CLIENTS", QStringLiteral("Z62"), QString::fromUtf8("\xE6\xBC\xA2 Han"));
    testing::internal::CaptureStderr();
    sync(QStringLiteral("Z62"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Z62"))) << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("characters")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(pending(), QStringList({"Z62"}));

    addClient(uniformPath(), "TABLE1", QStringLiteral("Z63"), QStringLiteral("From a peer"));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Anne' WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    sync(QString());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(clients(basePath()),
              QStringList({"Z61=Anne", QString::fromUtf8("Z62=\xE6\xBC\xA2 Han"), "Z63=From a peer"}));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anne", "Z63=From a peer"}));
    EXPECT_EQ(pending(), QStringList({"Z62"}));
    EXPECT_EQ(dialogs.shown.size(), 1); // told once
}

TEST_F(SinhronizeTest, TwoProgramsUseTheSharedBaseAtTheSameTime) {
    makeUniformBase();
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Mine"));
    sync(QString());
    // This process keeps the shared base open, as a running program's
    // synchronisation does, while another process writes and reads it.
    TIBDatabase held;
    held.DatabaseName = uniformPath();
    held.Open();
    QSqlQuery reading(held.Sql());
    ASSERT_TRUE(reading.exec(QStringLiteral("SELECT COUNT(*) FROM TABLE1")));
    const QString inserted =
        isql("INSERT INTO TABLE1 (CODE_CLIENT, NAME) VALUES ('Z6100', 'Theirs');\nCOMMIT;\n");
    EXPECT_FALSE(inserted.contains(QStringLiteral("Statement failed"))) << inserted.toStdString();
    sync(QString());
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Mine", "Z6100=Theirs"}));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Mine, changed' WHERE CODE_CLIENT = 'Z61'"));
    sync(QStringLiteral("Z61"));
    const QString seen = isql("SELECT '>' || NAME || '<' FROM TABLE1 WHERE CODE_CLIENT = 'Z61';\n");
    EXPECT_TRUE(seen.contains(QStringLiteral(">Mine, changed<"))) << seen.toStdString();
    EXPECT_TRUE(held.Connected());
}

TEST_F(SinhronizeTest, NoSeedMeansNoSyncAndTheClientsStay) {
    struct ProgramFolderWithoutSeed {
        const QByteArray old = qgetenv("TAVIK_PROGRAM_DIR");
        explicit ProgramFolderWithoutSeed(const QString& folder) {
            qputenv("TAVIK_PROGRAM_DIR", QFile::encodeName(folder));
        }
        ~ProgramFolderWithoutSeed() { qputenv("TAVIK_PROGRAM_DIR", old); }
    } noSeed(home.File(QStringLiteral("empty-program")));
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    testing::internal::CaptureStderr();
    sync(QString());
    sync(QStringLiteral("Z61"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(QFile::exists(uniformPath()));
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Anna"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));
    // The user is told once which file is missing and that the client waits.
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        dialogs.shown[0].text,
        LocalizedText(QStringLiteral("SharedBaseMissing")).arg(QDir::toNativeSeparators(uniformPath())));
}

// Two seats: this program's database and a second one, both using the one
// shared base.
class TwoSeatsTest : public SinhronizeTest {
protected:
    void SetUp() override {
        SinhronizeTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("seat-b"))));
        ASSERT_EQ(CreateProgramDatabase(seatB()), QString());
    }

    QString seatB() const { return home.File(QStringLiteral("seat-b/BASE.fdb")); }

    void syncSeatB(const QString& key) { SyncWithUniformBase(seatB(), QStringLiteral("CLIENTS"), key); }

    // Each seat has a profile, and a code counter, of its own.
    QString takeCode(const QString& base) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("Client"), QStringLiteral("Id"), QStringLiteral("0"));
        TIBDatabase db;
        db.DatabaseName = base;
        db.Open();
        return TakeNextClientCode(&db);
    }

    // A new client stored on a seat as the program stores it, with its
    // symptom answers, waiting for its push.
    void newClientOn(const QString& base, const QString& code, const QString& name, const QString& surname) {
        exec(base,
             QStringLiteral(
                 "INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, SEX, FOTO, DATECREATE) "
                 "VALUES (?, ?, ?, DATE '1980-04-02', '1', '0', DATE '2026-01-05')"),
             {code, name, surname});
        exec(base,
             QStringLiteral("INSERT INTO SYMPTOMS (CODE_CLIENT, CODE_TEST, DATA) VALUES (?, '1', 'answers')"),
             {code});
        exec(base, QStringLiteral("INSERT INTO UNIFORM_PENDING (CODE_CLIENT, NEW_CLIENT) VALUES (?, 1)"),
             {code});
    }

    void typeClient(const QString& name, const QString& surname) {
        TClientPanel* p = form->Panel<TClientPanel>();
        p->NameEdit->setText(name);
        p->SurNameEdit->setText(surname);
        p->BirthDateEdit->setDate(QDate(1979, 3, 14));
        p->SexBox->setCurrentIndex(1);
    }

    struct NoFault {
        ~NoFault() { PushStartFault = nullptr; }
    } noFault;
};

TEST_F(TwoSeatsTest, TwoSeatsNeverHandOutTheSameCode) {
    makeUniformBase();
    const QString first = takeCode(basePath());
    // The first seat's client has not reached the shared base (its push is
    // still to come) when the second seat takes a code.
    const QString second = takeCode(seatB());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QLatin1String("Z6")) && second.startsWith(QLatin1String("Z6")));
    bool ok = false;
    second.mid(2).toLongLong(&ok);
    EXPECT_TRUE(ok) << second.toStdString();
}

// The process dies right after the new client is committed, before its
// push: the next start delivers it, and the other seat neither gets its
// code nor overwrites it.
TEST_F(TwoSeatsTest, AClientKilledBeforeItsPushReachesTheSharedBaseAfterARestart) {
    makeUniformBase();
    sync(QString());
    syncSeatB(QString());
    openProgramDatabase();
    PushStartFault = [] { throw std::runtime_error("killed"); };
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    EXPECT_ANY_THROW(InsertClient());
    PushStartFault = nullptr;
    const QStringList stored = clients(basePath());
    ASSERT_EQ(stored.size(), 1);
    const QString annaCode = stored.front().section(QLatin1Char('='), 0, 0);
    EXPECT_TRUE(clients(uniformPath(), "TABLE1").isEmpty());

    const QString borisCode = takeCode(seatB());
    EXPECT_NE(borisCode, annaCode);
    newClientOn(seatB(), borisCode, QStringLiteral("Boris"), QStringLiteral("Kask"));
    syncSeatB(borisCode);

    sync(QString()); // the restart
    QStringList both({annaCode + QStringLiteral("=Anna"), borisCode + QStringLiteral("=Boris")});
    both.sort();
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), both);
    EXPECT_EQ(clients(basePath()), both);
    syncSeatB(QString());
    EXPECT_EQ(clients(seatB()), both);
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
}

// Two people under one code, as an older version or a seat without the
// shared base could leave them: the one already shared keeps the code, the
// other moves to a new one with its answers, and the user hears of it once.
struct CollisionCase {
    const char* name;
    bool pendingHere; // the local client still waits for its push
};

class CollisionTest : public TwoSeatsTest, public testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionTest, BothClientsAreKeptOneUnderANewCode) {
    makeUniformBase();
    sync(QString());
    syncSeatB(QString());
    newClientOn(basePath(), QStringLiteral("Z62"), QStringLiteral("Anna"), QStringLiteral("Tamm"));
    if (!GetParam().pendingHere)
        exec(basePath(), QStringLiteral("DELETE FROM UNIFORM_PENDING"));
    newClientOn(seatB(), QStringLiteral("Z62"), QStringLiteral("Boris"), QStringLiteral("Kask"));
    syncSeatB(QStringLiteral("Z62"));
    ASSERT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z62=Boris"}));

    sync(QString());
    const QStringList local = clients(basePath());
    ASSERT_EQ(local.size(), 2) << local.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(local[0], QStringLiteral("Z62=Boris"));
    const QString moved = local[1].section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(local[1], moved + QStringLiteral("=Anna"));
    EXPECT_NE(moved, QStringLiteral("Z62"));
    EXPECT_TRUE(moved.startsWith(QLatin1String("Z6")));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), local);
    // Anna's answers went with her; Boris's stay on his seat.
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT TRIM(CODE_CLIENT) FROM SYMPTOMS")),
              QStringList({moved}));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT SURNAME, BIRTHDAY FROM CLIENTS WHERE CODE_CLIENT = ?"),
                   {moved}),
              QStringList({"Tamm|1980-04-02"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    const QString said = dialogs.shown[0].text;
    for (const QString& part :
         {QStringLiteral("Z62"), moved, QStringLiteral("Anna Tamm"), QStringLiteral("Boris Kask")})
        EXPECT_TRUE(said.contains(part)) << said.toStdString();
    EXPECT_TRUE(pending().isEmpty());

    syncSeatB(QString());
    EXPECT_EQ(clients(seatB()), local);
    sync(QString());
    EXPECT_EQ(clients(basePath()), local);
    EXPECT_EQ(dialogs.shown.size(), 1); // said once
}

INSTANTIATE_TEST_SUITE_P(Cases, CollisionTest,
                         testing::Values(CollisionCase{"WaitingForItsPush", true},
                                         CollisionCase{"AlreadyThere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both seats read Anna Tamm of Tartu, a client with no sex, messenger or
// comment stored (as older databases, imports and the shared base have
// them), which the client card shows as its defaults. Seat B saves an edit
// of one kind of column first; then this seat changes her city through the
// client card and saves, its push going through at once or, killed before
// it, at the next start. Nothing seat B changed is lost unless this seat
// changed the same field, and then this seat's user is told once which
// fields; what the card showed for no value is no change.
struct EditCase {
    const char* name;
    const char* theirEdit; // seat B's change, a SET clause
    bool killed;           // this seat's push waits for the next start
    const char* shared;    // the shared row afterwards, as row() gives it
    const char* overruled; // the field named to this seat's user; null when nothing is said
};

// Anna Tamm of Tartu on both seats, and what each seat's client card and
// program store do to her.
class SeatEditsTest : public TwoSeatsTest {
protected:
    // An edit stored on the seat of `base` as its client card stores one:
    // the row before it is recorded with the waiting push, in the same
    // transaction; the push follows.
    void editOnSeat(const QString& base, const QString& code, const QString& set) {
        TIBDatabase db;
        db.DatabaseName = base;
        db.Open();
        InOwnTransaction(&db, [&] {
            const QVariantMap before = StoredClientRow(&db, code);
            SqlRows(db.Sql(),
                    QStringLiteral("UPDATE CLIENTS SET ") + set + QStringLiteral(" WHERE CODE_CLIENT = ?"),
                    {code});
            RecordPendingPush(&db, code, false, before);
        });
        SyncWithUniformBase(base, QStringLiteral("CLIENTS"), code);
    }
    void editOnSeatB(const QString& code, const QString& set) { editOnSeat(seatB(), code, set); }

    // A deletion on the seat of `base` as its program stores one, pushed at once.
    void deleteOnSeat(const QString& base, const QString& code) {
        TIBDatabase db;
        db.DatabaseName = base;
        db.Open();
        InOwnTransaction(&db, [&] {
            const QVariantMap before = StoredClientRow(&db, code);
            DeleteClientRows(&db, code);
            RecordPendingPush(&db, code, false, before);
        });
        SyncWithUniformBase(base, QStringLiteral("CLIENTS"), code);
    }
    void deleteOnSeatB(const QString& code) { deleteOnSeat(seatB(), code); }

    // This seat's user changes Anna's city through the client card, and the
    // push that follows is done.
    void editCityHere(const QString& city) {
        TClientPanel* p = form->Panel<TClientPanel>();
        p->EditButtonClick();
        p->CityEdit->setText(city);
        p->AcceptButtonClick();
        WaitForUniformPush();
    }

    // CITY|TEL1|COMMENT|SEX|SKYPETYPE|SKYPE|BIRTHDAY|length of FOTO of every
    // row, "-" for no value.
    static std::string row(const QString& path, const char* table = "CLIENTS") {
        return exec(path, QStringLiteral("SELECT COALESCE(CITY, '-') || '|' || COALESCE(TEL1, '-') || '|' || "
                                         "COALESCE(CAST(COMMENT AS VARCHAR(100)), '-') || '|' || "
                                         "COALESCE(SEX, '-') || '|' || "
                                         "COALESCE(CAST(SKYPETYPE AS VARCHAR(11)), '-') || '|' || "
                                         "COALESCE(SKYPE, '-') || '|' || "
                                         "COALESCE(CAST(BIRTHDAY AS VARCHAR(10)), '-') || '|' || "
                                         "COALESCE(CAST(OCTET_LENGTH(FOTO) AS VARCHAR(11)), '-') FROM %1")
                              .arg(QLatin1String(table)))
            .join(QLatin1Char(' '))
            .toStdString();
    }

    // The same of the program's current client, as the card has it.
    std::string shownRow() const {
        TIBTable* t = module->ClientsTable;
        QStringList values;
        for (const char* column :
             {"CITY", "TEL1", "COMMENT", "SEX", "SKYPETYPE", "SKYPE", "BIRTHDAY", "FOTO"}) {
            const TField field = t->FieldByName(QLatin1String(column));
            const std::string_view name(column);
            values << (field.IsNull()       ? QStringLiteral("-")
                       : name == "FOTO"     ? QString::number(field.AsBytes().size())
                       : name == "BIRTHDAY" ? field.Value().toDate().toString(Qt::ISODate)
                                            : field.AsString());
        }
        return values.join(QLatin1Char('|')).toStdString();
    }

    // Anna Tamm of Tartu in the shared base, read by both seats.
    void bothSeatsReadAnna() {
        makeUniformBase();
        addClient(uniformPath(), "TABLE1", QStringLiteral("Z60"), QStringLiteral("Anna"),
                  QStringLiteral("Tamm"));
        exec(uniformPath(), QStringLiteral("UPDATE TABLE1 SET CITY = 'Tartu', TEL1 = '5550000', SEX = NULL"));
        sync(QString());
        syncSeatB(QString());
        openProgramDatabase();
    }
};

class TwoSeatEditTest : public SeatEditsTest, public testing::WithParamInterface<EditCase> {};

TEST_P(TwoSeatEditTest, ASaveNeverDropsWhatAnotherSeatSavedMeanwhile) {
    const EditCase& c = GetParam();
    bothSeatsReadAnna();
    ASSERT_EQ(row(basePath()), "Tartu|5550000|-|-|-|-|1980-04-02|1");

    editOnSeatB(QStringLiteral("Z60"), QLatin1String(c.theirEdit));
    ASSERT_NE(row(uniformPath(), "TABLE1"), row(basePath()));

    TClientPanel* p = form->Panel<TClientPanel>();
    p->EditButtonClick();
    ASSERT_EQ(p->CityEdit->text(), QStringLiteral("Tartu"));
    p->CityEdit->setText(QStringLiteral("Narva"));
    if (c.killed) {
        PushStartFault = [] { throw std::runtime_error("killed"); };
        EXPECT_ANY_THROW(p->AcceptButtonClick());
        PushStartFault = nullptr;
        EXPECT_EQ(pending(), QStringList({"Z60"}));
        EXPECT_EQ(row(uniformPath(), "TABLE1"), row(seatB()));
        sync(QString()); // the restart
    } else {
        p->AcceptButtonClick();
        WaitForUniformPush();
        EXPECT_EQ(shownRow(), c.shared) << "the card shows what was taken in";
    }
    EXPECT_EQ(row(uniformPath(), "TABLE1"), c.shared);
    EXPECT_EQ(row(basePath()), c.shared);
    EXPECT_TRUE(pending().isEmpty());
    if (!c.overruled)
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    else {
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        const QString said = dialogs.shown[0].text;
        for (const QString& part :
             {QStringLiteral("Z60"), QStringLiteral("Anna Tamm"), QString::fromUtf8(c.overruled)})
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Comment"))) << "taken in, not overruled";
    }
    // Seat B, at its next start, has both seats' work, and hears once of
    // what of its own the other seat's save replaced.
    syncSeatB(QString());
    EXPECT_EQ(row(seatB()), c.shared);
    if (c.overruled) {
        ASSERT_EQ(dialogs.shown.size(), 2) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        const QString said = dialogs.shown[1].text;
        for (const QString& part :
             {QStringLiteral("Z60"), QStringLiteral("Anna Tamm"), QString::fromUtf8(c.overruled)})
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Comment"))) << "kept, not replaced";
    }
    sync(QString());
    syncSeatB(QString());
    EXPECT_EQ(dialogs.shown.size(), c.overruled ? 2 : 0); // said once at each seat
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSeatEditTest,
    testing::Values(
        EditCase{"AnotherFieldAtOnce", "TEL1 = '5550101'", false, "Narva|5550101|-|-|-|-|1980-04-02|1",
                 nullptr},
        EditCase{"AnotherFieldAfterAKill", "TEL1 = '5550101'", true, "Narva|5550101|-|-|-|-|1980-04-02|1",
                 nullptr},
        EditCase{"TheSameFieldAtOnce", "CITY = 'Parnu', COMMENT = 'Moved'", false,
                 "Narva|5550000|Moved|-|-|-|1980-04-02|1", "City"},
        EditCase{"TheSameFieldAfterAKill", "CITY = 'Parnu', COMMENT = 'Moved'", true,
                 "Narva|5550000|Moved|-|-|-|1980-04-02|1", "City"},
        EditCase{"ANumberWhereTheCardShowedADefault", "SKYPETYPE = 2, SKYPE = 'anna.t'", false,
                 "Narva|5550000|-|-|2|anna.t|1980-04-02|1", nullptr},
        EditCase{"ANumberWhereTheCardShowedADefaultAfterAKill", "SKYPETYPE = 2, SKYPE = 'anna.t'", true,
                 "Narva|5550000|-|-|2|anna.t|1980-04-02|1", nullptr},
        EditCase{"ATextWhereTheCardShowedADefault", "SEX = '0'", false, "Narva|5550000|-|0|-|-|1980-04-02|1",
                 nullptr},
        EditCase{"ADate", "BIRTHDAY = DATE '1981-05-03'", false, "Narva|5550000|-|-|-|-|1981-05-03|1",
                 nullptr},
        EditCase{"ABlob", "COMMENT = 'Moved'", false, "Narva|5550000|Moved|-|-|-|1980-04-02|1", nullptr},
        EditCase{"APhoto", "FOTO = x'FFD8FFE000'", false, "Narva|5550000|-|-|-|-|1980-04-02|5", nullptr},
        EditCase{"NoValueWhereOneWas", "TEL1 = NULL", false, "Narva|-|-|-|-|-|1980-04-02|1", nullptr},
        EditCase{"AnEmptyText", "TEL1 = ''", false, "Narva||-|-|-|-|1980-04-02|1", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A deletion and an edit of one client on two seats, in either order: the
// edit wins over a deletion that did not know of it, the client stays on
// both seats with the edit, and the seat that deleted hears once that the
// client is back.
struct DeleteCase {
    const char* name;
    bool deleteFirst; // seat B deletes and pushes before this seat's edit
};

class DeleteAgainstEditTest : public SeatEditsTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteAgainstEditTest, TheEditIsKeptAndTheDeletingSeatIsTold) {
    bothSeatsReadAnna();
    const QString expected = QStringLiteral("Narva|5550000|-|-|-|-|1980-04-02|1");
    const auto toldBack = [this](int at) {
        ASSERT_GT(dialogs.shown.size(), at) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        const QString said = dialogs.shown[at].text;
        for (const QString& part : {QStringLiteral("Z60"), QStringLiteral("Anna Tamm"),
                                    QStringLiteral("deleted"), QStringLiteral("back")})
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
    };
    if (GetParam().deleteFirst) {
        // Seat B deletes her; this seat, not knowing, changes her city.
        deleteOnSeatB(QStringLiteral("Z60"));
        ASSERT_TRUE(clients(uniformPath(), "TABLE1").isEmpty());
        editCityHere(QStringLiteral("Narva"));
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(row(uniformPath(), "TABLE1"), expected.toStdString());
        syncSeatB(QString()); // seat B's next start
        EXPECT_EQ(row(seatB()), expected.toStdString());
        ASSERT_EQ(dialogs.shown.size(), 1);
        toldBack(0);
    } else {
        // Seat B changes her city; this seat, not knowing, deletes her.
        editOnSeatB(QStringLiteral("Z60"), QStringLiteral("CITY = 'Narva'"));
        dialogs.Queue(QMessageBox::Yes);
        form->Panel<TClientPanel>()->DeleteButtonClick();
        WaitForUniformPush(); // the deletion's push runs on the push thread
        EXPECT_EQ(row(uniformPath(), "TABLE1"), expected.toStdString());
        EXPECT_EQ(row(basePath()), expected.toStdString());
        EXPECT_EQ(module->ClientsTable->FieldByName(QStringLiteral("CITY")).AsString(),
                  QStringLiteral("Narva"))
            << "the list shows her again";
        ASSERT_EQ(dialogs.shown.size(), 2); // the question, then what came of it
        toldBack(1);
        syncSeatB(QString());
        EXPECT_EQ(row(seatB()), expected.toStdString());
    }
    EXPECT_TRUE(pending().isEmpty());
    const qsizetype said = dialogs.shown.size();
    sync(QString());
    syncSeatB(QString());
    EXPECT_EQ(row(basePath()), expected.toStdString());
    EXPECT_EQ(dialogs.shown.size(), said); // said once
}

INSTANTIATE_TEST_SUITE_P(Orders, DeleteAgainstEditTest,
                         testing::Values(DeleteCase{"DeletedElsewhereThenEditedHere", true},
                                         DeleteCase{"EditedElsewhereThenDeletedHere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A deletion made after the edit was read is the deleting seat's choice:
// it stands, and the seat whose change it took away hears of it once.
TEST_F(SeatEditsTest, ADeletionThatKnewOfTheEditStandsAndTheEditingSeatIsTold) {
    bothSeatsReadAnna();
    editCityHere(QStringLiteral("Narva"));
    syncSeatB(QString());
    deleteOnSeatB(QStringLiteral("Z60"));
    EXPECT_TRUE(clients(uniformPath(), "TABLE1").isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    sync(QString()); // this seat's next start
    EXPECT_TRUE(clients(basePath()).isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    const QString said = dialogs.shown[0].text;
    for (const QString& part :
         {QStringLiteral("Z60"), QStringLiteral("Anna Tamm"), QStringLiteral("deleted")})
        EXPECT_TRUE(said.contains(part)) << said.toStdString();
    sync(QString());
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// A start killed after its pull was stored and before the user saw what the
// pull had to tell: a change of this seat replaced, one deleted, a deletion
// undone and a client moved to a new code. The pull runs in a process of its
// own, killed while its first message box waits; the next start tells all
// four, once.
TEST_F(SeatEditsTest, APullsNoticesOutliveAStartKilledBeforeTheyAreTold) {
    makeUniformBase();
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z60"), QStringLiteral("Anna"), QStringLiteral("Tamm"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z61"), QStringLiteral("Boris"),
              QStringLiteral("Kask"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z62"), QStringLiteral("Carl"), QStringLiteral("Saar"));
    sync(QString());
    syncSeatB(QString());
    editOnSeat(basePath(), QStringLiteral("Z60"), QStringLiteral("CITY = 'Narva'"));
    editOnSeat(basePath(), QStringLiteral("Z61"), QStringLiteral("CITY = 'Voru'"));
    deleteOnSeat(basePath(), QStringLiteral("Z62"));
    // Seat B changes Carl before it hears of his deletion, and afterwards
    // replaces this seat's city of Anna and deletes Boris.
    editOnSeatB(QStringLiteral("Z62"), QStringLiteral("TEL1 = '5550202'"));
    syncSeatB(QString());
    editOnSeatB(QStringLiteral("Z60"), QStringLiteral("CITY = 'Parnu'"));
    deleteOnSeatB(QStringLiteral("Z61"));
    // A client this seat alone had, whose code the shared base now gives to
    // another person.
    addClient(basePath(), "CLIENTS", QStringLiteral("Z63"), QStringLiteral("Dora"), QStringLiteral("Ilves"));
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z63"), QStringLiteral("Emil"), QStringLiteral("Org"));
    dialogs.shown.clear();

    QProcess seat;
    seat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    seat.start(QStringLiteral(PULL_SEAT), {basePath(), maker});
    ASSERT_TRUE(seat.waitForStarted());
    QByteArray said;
    while (!said.contains('\n') && seat.waitForReadyRead(120000))
        said += seat.readAllStandardOutput();
    ASSERT_TRUE(said.startsWith("notice ")) << said.toStdString();
    seat.kill();
    ASSERT_TRUE(seat.waitForFinished(60000));
    // The pull was stored whole.
    const QStringList pulled = clients(basePath());
    ASSERT_EQ(pulled.size(), 4) << pulled.join(QLatin1Char(' ')).toStdString();
    for (const char* client : {"Z60=Anna", "Z62=Carl", "Z63=Emil"})
        EXPECT_TRUE(pulled.contains(QLatin1String(client))) << client;
    const QStringList dora = pulled.filter(QStringLiteral("=Dora"));
    ASSERT_EQ(dora.size(), 1);
    const QString doraCode = dora.front().section(QLatin1Char('='), 0, 0);
    EXPECT_NE(doraCode, QStringLiteral("Z63"));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT CITY FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
              QStringList({"Parnu"}));

    sync(QString()); // the next start
    const QString told = dialogs.Texts().join(QLatin1Char('\n'));
    ASSERT_EQ(dialogs.shown.size(), 4) << told.toStdString();
    const QList<QStringList> parts{
        {QStringLiteral("Z60"), QStringLiteral("Anna Tamm"), QStringLiteral("another seat"),
         QStringLiteral("City")},
        {QStringLiteral("Z61"), QStringLiteral("Boris Kask"), QStringLiteral("deleted at another seat")},
        {QStringLiteral("Z62"), QStringLiteral("Carl Saar"), QStringLiteral("is back here")},
        {QStringLiteral("Z63"), QStringLiteral("Dora Ilves"), QStringLiteral("Emil Org"), doraCode}};
    for (const QStringList& notice : parts)
        EXPECT_TRUE(std::any_of(dialogs.shown.cbegin(), dialogs.shown.cend(),
                                [&notice](const DialogRequest& shown) {
                                    return std::all_of(
                                        notice.cbegin(), notice.cend(),
                                        [&](const QString& part) { return shown.text.contains(part); });
                                }))
            << notice.join(QLatin1Char(' ')).toStdString() << " is not told in:\n"
            << told.toStdString();
    sync(QString());
    EXPECT_EQ(dialogs.shown.size(), 4) << "told once";
    EXPECT_TRUE(exec(basePath(), QStringLiteral("SELECT ID FROM UNIFORM_NOTICES")).isEmpty());
}

// The disk of the engine's lock folder fills while the program works: a new
// client and an edit are stored here, their pushes cannot follow, and the
// user is told so once, with why; the next synchronisation delivers both.
TEST_F(TwoSeatsTest, APushTheLockFolderDiskKeepsBackIsToldOnceWithWhy) {
    makeUniformBase();
    sync(QString());
    openProgramDatabase();
    QTemporaryDir place(QDir::tempPath() + QStringLiteral("/lock-full-XXXXXX"));
    const QByteArray at = QFile::encodeName(place.path());
    if (mount("tmpfs", at.constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        GTEST_SKIP() << "no file system of a chosen size can be mounted here: " << std::strerror(errno);
    struct Restore {
        QByteArray at, lock = qgetenv("FIREBIRD_LOCK");
        bool done = false;
        void operator()() {
            if (std::exchange(done, true))
                return;
            qputenv("FIREBIRD_LOCK", lock);
            umount2(at.constData(), MNT_DETACH);
        }
        ~Restore() { (*this)(); }
    } restore{at};
    {
        QFile filler(place.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // The lock folder the program takes its engine's to be lies on that
    // full disk now. The engine itself keeps the lock files it began with
    // (opened on another disk), so nothing but the program's own room check
    // meets the full disk.
    const QString lock = place.filePath(QStringLiteral("lock"));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));

    testing::internal::CaptureStderr();
    typeClient(QStringLiteral("Anna"), QStringLiteral("Tamm"));
    EXPECT_TRUE(InsertClient());
    WaitForUniformPush();
    const QString code =
        module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed();
    TClientPanel* p = form->Panel<TClientPanel>();
    p->EditButtonClick();
    p->CityEdit->setText(QStringLiteral("Narva"));
    p->AcceptButtonClick();
    WaitForUniformPush();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.shown[0].text, LocalizedText(QStringLiteral("SharedBasePushFailed"))
                                         .arg(QDir::toNativeSeparators(uniformPath()),
                                              LocalizedText(QStringLiteral("EngineLockDiskFull")).arg(lock)));

    restore();
    EXPECT_EQ(clients(basePath()), QStringList({code + QStringLiteral("=Anna")}));
    EXPECT_EQ(pending(), QStringList({code}));
    sync(QString());
    EXPECT_EQ(exec(uniformPath(), QStringLiteral("SELECT TRIM(CODE_CLIENT) || '=' || CITY FROM TABLE1")),
              QStringList({code + QStringLiteral("=Narva")}));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1) << "told once";
}
