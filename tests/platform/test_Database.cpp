#include "DamagedPages.h"
#include "Database.h"
#include "DatabasePages.h"
#include "EngineFileClaim.h"
#include "EngineFolders.h"
#include "FileIdentity.h"
#include "FileModesHold.h"
#include "ForeignListener.h"
#include "KeptOrderReading.h"
#include "ProgramEngineRoot.h"
#include "TempHome.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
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

namespace {

// A configuration of the user's own, in one of the forms the client library
// reads beyond plain lines, that would send a file its engine cannot open,
// or a route without a port, to the listener on port %PORT%. %BASE% and
// %SHARED% stand for the database files.
struct UserConfiguration {
    const char* name;
    const char* firebird; // firebird.conf
    const char* included; // inc.conf beside it
    const char* databases; // databases.conf
};

void PrintTo(const UserConfiguration& c, std::ostream* out) {
    *out << c.name;
}

void writeConf(const QString& path, const char* text, quint16 port, const QString& base, const QString& shared) {
    WriteFile(path, QString::fromUtf8(text)
                        .replace(QStringLiteral("%PORT%"), QString::number(port))
                        .replace(QStringLiteral("%BASE%"), base)
                        .replace(QStringLiteral("%SHARED%"), shared)
                        .toUtf8());
}

} // namespace

class UserEngineConfiguration : public testing::TestWithParam<UserConfiguration> {};

void opens(const QString& base, const QString& shared);

// FIREBIRD naming a configuration of the user's own, whatever form it takes,
// hands nothing to another account: the program's own root is the one the
// client library reads, so a database file that is missing or unreadable
// (the user's and the shared base alike), by path or after the default
// prefix, takes no connection to the listener on the port that
// configuration names.
TEST_P(UserEngineConfiguration, HandsNoFileToAListener) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    TempHome home;
    const QString base = home.File(QStringLiteral("Z6/BASE.fdb"));
    const QString shared = home.File(QStringLiteral("Uniform Base/Uniform.fdb"));
    // A root of the user's own made as the program's is, then edited.
    QTemporaryDir roots;
    const QString user = roots.filePath(QStringLiteral("firebird"));
    QProcess make;
    make.start(QStringLiteral(MAKE_FIREBIRD_ROOT), {user});
    ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0);
    const UserConfiguration c = GetParam();
    for (const auto& [name, text] : {std::pair{"firebird.conf", c.firebird}, std::pair{"inc.conf", c.included},
                                     std::pair{"databases.conf", c.databases}}) {
        QFile::remove(user + u'/' + QLatin1String(name));
        writeConf(user + u'/' + QLatin1String(name), text, listener.Port(), base, shared);
    }
    qputenv("FIREBIRD", QFile::encodeName(user));
    // A connection the listener takes is never answered, and the client
    // library waits for its answer: the opening runs aside, and the test
    // ends as soon as the listener has taken one.
    std::atomic<bool> done = false;
    std::thread opening([&] {
        opens(base, shared);
        done = true;
    });
    while (!done && listener.Connections() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done) {
        ADD_FAILURE() << "the listener of another account took a connection";
        opening.detach();
        std::quick_exit(1);
    }
    opening.join();
    EXPECT_EQ(listener.Connections(), 0);
}

// Each file missing, then unreadable, by path and after the default prefix.
void opens(const QString& base, const QString& shared) {
    for (const QString& path : {base, shared}) {
        QDir().mkpath(QFileInfo(path).path());
        for (const bool unreadable : {false, true}) {
            SCOPED_TRACE((path + (unreadable ? QStringLiteral(" unreadable") : QStringLiteral(" missing")))
                             .toStdString());
            QFile::remove(path);
            std::optional<FileModesHold> modes;
            if (unreadable) {
                ASSERT_EQ(CreateProgramDatabase(path), QString());
                ASSERT_TRUE(QFile::setPermissions(path, {}));
                modes.emplace();
            }
            for (const QString& name : {path, QStringLiteral("localhost:") + path}) {
                TIBDatabase db;
                db.DatabaseName = name;
                EXPECT_THROW(db.Open(), EDatabaseError) << name.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UserEngineConfiguration,
    testing::Values(
        UserConfiguration{"Plain", "Providers = Engine12, Remote, Loopback\nRemoteServicePort = %PORT%\n", "", ""},
        // The first line that sets a key wins, and the included file comes first.
        UserConfiguration{"Included", "include inc.conf\nProviders = Engine12, Remote\nRemoteServicePort = %PORT%\n",
                          "Providers = Engine12, Remote, Loopback\n", ""},
        UserConfiguration{"Quoted", "Providers = \"Engine12, Remote, Loopback\"\nRemoteServicePort = %PORT%\n", "",
                          ""},
        UserConfiguration{"DatabaseBlock", "Providers = Engine12, Remote\nRemoteServicePort = %PORT%\n", "",
                          "base = %BASE%\n{\n\tProviders = Engine12, Remote, Loopback\n}\n"
                          "shared = %SHARED%\n{\n\tProviders = Engine12, Remote, Loopback\n}\n"},
        UserConfiguration{"IncludedPort", "include inc.conf\nProviders = Engine12, Remote, Loopback\n",
                          "RemoteServicePort = %PORT%\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The client library takes a file below a mount whose source names a host
// ("server:/export", as NFS) for a file of that host's server. A file there
// that the engine cannot open goes to no listener: the engine opens it or
// says why not.
TEST(DatabaseRoute, AFileOnAMountOfAnotherHostGoesToNoListener) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account and mount";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    // The program's own root with the server port at the listener's.
    ProgramEngineRoot root({QStringLiteral("RemoteServicePort=%1").arg(listener.Port())});
    ASSERT_TRUE(root.Made());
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

namespace {

// Whether a descriptor of this process stands for the file `file`.
bool processHolds(const FileIdentity& file) {
    const QString descriptors = QStringLiteral("/proc/self/fd");
    for (const QString& entry : QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (const auto held = FileIdentity::Of(descriptors + u'/' + entry); held && held->SameFile(file))
            return true;
    return false;
}

// A copy of the program's database at `path` with a page the check refuses.
void makeDamagedCopy(const QString& sound, const QString& path) {
    ASSERT_TRUE(QFile::copy(sound, path));
    const int page = FirstDataPageOf(path, QStringLiteral("RDB$RELATIONS"));
    ASSERT_GT(page, 0);
    ASSERT_FALSE(DamagePages(path, page, 64, 7).isEmpty());
    ASSERT_NE(FindDatabaseFileFault(path).kind, FileFault::None);
}

} // namespace

// A damaged copy renamed over the file again and again while it is opened:
// the program goes on only with the file it checked, and a damaged file the
// engine may have written to (it attached it in place of the checked one)
// is never said to be left untouched (EDatabaseUnusable), only replaced
// (EDatabaseReplaced).
TEST(DatabaseOneDoor, AFileReplacedWhileItIsOpenedIsNeverUsedUncheckedNorSaidUntouched) {
    TempHome home;
    const QString good = home.File(QStringLiteral("good.fdb"));
    const QString bad = home.File(QStringLiteral("bad.fdb"));
    const QString base = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(good), QString());
    makeDamagedCopy(good, bad);
    const std::optional<FileIdentity> damaged = FileIdentity::Of(bad);
    ASSERT_TRUE(damaged);
    // Hard links: the file at BASE.fdb is good.fdb or bad.fdb itself, so a
    // byte the engine writes to the damaged one shows in bad.fdb.
    ASSERT_EQ(::link(QFile::encodeName(good).constData(), QFile::encodeName(base).constData()), 0);
    std::atomic<bool> stop = false;
    std::thread renamer([&] {
        const QByteArray target = QFile::encodeName(base);
        const QByteArray from[2] = {QFile::encodeName(bad), QFile::encodeName(good)};
        const QByteArray step = QFile::encodeName(home.File(QStringLiteral("step.fdb")));
        for (int round = 0; round < 200000 && !stop; ++round) {
            ::unlink(step.constData());
            if (::link(from[round % 2].constData(), step.constData()) == 0)
                ::rename(step.constData(), target.constData());
            std::this_thread::yield();
        }
    });
    int replaced = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const QByteArray before = ReadFile(bad);
        TIBDatabase db;
        db.DatabaseName = base;
        try {
            db.Open();
            EXPECT_FALSE(processHolds(*damaged)) << "went on with a file it did not check";
        } catch (const EDatabaseReplaced&) {
            ++replaced;
            continue;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(dynamic_cast<const EDatabaseUnusable*>(&e)) << e.what();
        }
        db.Close();
        EXPECT_EQ(ReadFile(bad), before) << "written, and not said replaced";
    }
    stop = true;
    renamer.join();
    RecordProperty("replaced", replaced);
}

// The kept order's reading connection opens through the same door as the
// data set's own: a file the page check refuses is not a byte written, and a
// file another lock folder holds is not opened; a sound one is read.
TEST(DatabaseOneDoor, TheKeptOrderReadingIsRefusedWhereTheMainConnectionIs) {
    TempHome home;
    const QString sound = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(sound), QString());
    {
        TIBDatabase db;
        db.DatabaseName = sound;
        db.Open();
        RunStatement(&db, QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z61', 'Anna')"), {},
                     QStringLiteral("Adding"));
    }
    const QString damaged = home.File(QStringLiteral("damaged/BASE.fdb"));
    QDir().mkpath(QFileInfo(damaged).path());
    makeDamagedCopy(sound, damaged);
    const QString held = home.File(QStringLiteral("held/BASE.fdb"));
    QDir().mkpath(QFileInfo(held).path());
    ASSERT_TRUE(QFile::copy(sound, held));
    const std::unique_ptr<EngineFileClaim> foreign =
        EngineFileClaim::Claim(held, home.File(QStringLiteral("another-lock-folder")));
    ASSERT_NE(foreign, nullptr);
    const KeptOrderSource source{QStringLiteral("SELECT CODE_CLIENT, NAME FROM CLIENTS"), {}, 1,
                                 QStringLiteral("NAME"), QStringLiteral("CODE_CLIENT")};
    for (const auto& [path, read] : {std::pair{sound, true}, std::pair{damaged, false}, std::pair{held, false}}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = ReadFile(path);
        TIBDatabase db;
        db.DatabaseName = path;
        KeptOrderReading reading(db, source);
        const std::unique_ptr<KeptRowOrder> order = reading.Take();
        EXPECT_EQ(order != nullptr, read);
        if (!read)
            EXPECT_EQ(ReadFile(path), before);
    }
}
