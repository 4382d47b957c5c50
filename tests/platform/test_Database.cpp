#include "Database.h"
#include "FileModesHold.h"
#include "ForeignListener.h"
#include "TempHome.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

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

// A commit the engine refuses (a full disk; here a commit trigger) ends the
// transaction whole: nothing of it is stored, and the row it changed is not
// held locked, so the same row can be written next, however the
// transaction was begun.
TEST_F(OpenDatabase, ACommitTheEngineRefusesIsRolledBackAndLeavesNothingLocked) {
    RunStatement(
        &db, QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, CITY) VALUES ('Z60', 'Anna', 'Tartu')"),
        {}, QStringLiteral("Adding"));
    RunStatement(&db, QStringLiteral("CREATE EXCEPTION \"REFUSED\" 'refused'"), {},
                 QStringLiteral("Preparing"));
    RunStatement(&db,
                 QStringLiteral("CREATE TRIGGER \"REFUSE_COMMIT\" ON TRANSACTION COMMIT AS BEGIN "
                                "IF (EXISTS (SELECT 1 FROM CLIENTS WHERE CITY = 'Refused')) THEN "
                                "EXCEPTION \"REFUSED\"; END"),
                 {}, QStringLiteral("Preparing"));
    const auto work = [this](const QString& city) {
        RunStatement(&db, QStringLiteral("UPDATE CLIENTS SET CITY = ? WHERE CODE_CLIENT = 'Z60'"), {city},
                     QStringLiteral("Writing"));
        RunStatement(&db, QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z61', 'Boris')"),
                     {}, QStringLiteral("Adding"));
    };
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"own transaction", [&](const QString& city) { InOwnTransaction(&db, [&] { work(city); }); }},
        {"explicit transaction",
         [&](const QString& city) {
             TIBTransaction transaction(&db);
             transaction.AutoCommit = false;
             transaction.StartTransaction();
             try {
                 work(city);
                 transaction.Commit();
             } catch (...) {
                 transaction.Rollback();
                 throw;
             }
         }},
        {"retained transaction",
         [&](const QString& city) {
             TIBTransaction transaction(&db);
             transaction.AutoCommit = false;
             transaction.StartTransaction();
             try {
                 work(city);
                 transaction.CommitRetaining();
                 transaction.Commit();
             } catch (...) {
                 transaction.Rollback();
                 throw;
             }
         }},
    };
    const auto stored = [this] {
        QStringList rows;
        QSqlQuery q = RunStatement(&db, QStringLiteral("SELECT CODE_CLIENT, CITY FROM CLIENTS ORDER BY 1"),
                                   {}, QStringLiteral("Reading"));
        while (q.next())
            rows << q.value(0).toString() + u'|' + q.value(1).toString();
        return rows;
    };
    for (const auto& [name, write] : ways) {
        SCOPED_TRACE(name);
        EXPECT_THROW(write(QStringLiteral("Refused")), EDatabaseError);
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(stored(), QStringList{QStringLiteral("Z60|Tartu")});
        write(QStringLiteral("Narva"));
        EXPECT_EQ(stored(), QStringList({QStringLiteral("Z60|Narva"), QStringLiteral("Z61|")}));
        RunStatement(&db, QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z61'"), {},
                     QStringLiteral("Removing"));
        RunStatement(&db, QStringLiteral("UPDATE CLIENTS SET CITY = 'Tartu'"), {}, QStringLiteral("Writing"));
    }
}

namespace {

// FIREBIRD at a root laid out as the program's, with the server port at
// `port` and `more` settings; the client library reads it at the
// process's first connection.
bool useClientRoot(const QTemporaryDir& roots, quint16 port, const QStringList& more = {}) {
    const QString root = roots.filePath(QStringLiteral("firebird"));
    QProcess make;
    make.start(QStringLiteral(MAKE_FIREBIRD_ROOT),
               QStringList{root, QStringLiteral("RemoteServicePort=%1").arg(port)} + more);
    if (!make.waitForFinished(30000) || make.exitCode() != 0)
        return false;
    qputenv("FIREBIRD", QFile::encodeName(root));
    return true;
}

} // namespace

// The client library reads a path holding ':' as a server's name and port
// before it (the engine here refuses such a path as a server's): it is
// never handed over.
TEST(DatabaseRoute, APathHoldingAColonIsNotHandedToTheClientLibrary) {
    TempHome home;
    const QString path = home.File(QStringLiteral("a:b/BASE.fdb"));
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("a:b"))));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    TIBDatabase db;
    db.DatabaseName = path;
    try {
        db.Open();
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("holds a ':'"))) << e.what();
    }
    EXPECT_FALSE(db.Connected());
}

// A client configuration of the user's own (FIREBIRD) that lists the
// Loopback provider, as the system's does, would hand a file the engine
// cannot open to the server port: while another account listens there, no
// file is opened, and that listener takes no connection.
TEST(DatabaseRoute, AConfigurationThatWouldHandAFileToAnotherAccountOpensNothing) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    QTemporaryDir roots;
    ASSERT_TRUE(useClientRoot(roots, listener.Port(), {QStringLiteral("Providers=Engine12, Remote, Loopback")}));
    TempHome home;
    const QString good = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(good), QString());
    for (const QString& path : {home.File(QStringLiteral("missing.fdb")), good}) {
        SCOPED_TRACE(path.toStdString());
        TIBDatabase db;
        db.DatabaseName = path;
        try {
            db.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("port %1").arg(listener.Port()))) << e.what();
        }
    }
    EXPECT_EQ(listener.Connections(), 0);
}

// The client library takes a file below a mount whose source names a host
// ("server:/export", as NFS) for a file of that host's server. A file there
// that the engine cannot open goes to no listener: the engine opens it or
// says why not.
TEST(DatabaseRoute, AFileOnAMountOfAnotherHostGoesToNoListener) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account and mount";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    QTemporaryDir roots;
    ASSERT_TRUE(useClientRoot(roots, listener.Port()));
    TempHome home;
    const QString share = home.File(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(share));
    // A mount of this thread's own, named as a share of 127.0.0.1 is.
    ASSERT_EQ(unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    ASSERT_EQ(mount("127.0.0.1:/export", QFile::encodeName(share).constData(), "tmpfs", 0, nullptr), 0);
    const QString path = share + QStringLiteral("/BASE.fdb");
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    {
        TIBDatabase db;
        db.DatabaseName = path;
        db.Open();
        EXPECT_TRUE(db.Connected());
    }
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    for (const QString& name : {path, share + QStringLiteral("/missing.fdb")}) {
        SCOPED_TRACE(name.toStdString());
        FileModesHold modes;
        TIBDatabase db;
        db.DatabaseName = name;
        EXPECT_THROW(db.Open(), EDatabaseError);
    }
    EXPECT_EQ(listener.Connections(), 0);
    umount(QFile::encodeName(share).constData());
}
