#include "DataUnit.h"
#include "ForeignListener.h"
#include "GraphicPanel.h"
#include "MainUnit.h"
#include "PrintUnit.h"
#include "ProgramEngineRoot.h"
#include "TempHome.h"
#include "TreatmentPanel.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>

#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

// A connection prefix and a database path, good or bad, and what comes of it.
struct ConnectCase {
    const char* name;
    const char* prefix;
    bool goodPath;
    int result; // -1: the second attempt's error reaches the caller
};

class ConnectDatabaseTest : public testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectDatabaseTest, FirstThePrefixThenTheBarePath) {
    TempHome home;
    const QString good = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(good), QString());
    const ConnectCase c = GetParam();
    TIBDatabase db;
    const QString path = c.goodPath ? good : home.File(QStringLiteral("missing.fdb"));
    if (c.result < 0) {
        EXPECT_THROW(ConnectDatabase(nullptr, &db, QString::fromUtf8(c.prefix), path), EDatabaseError);
        EXPECT_FALSE(db.Connected());
    } else {
        EXPECT_EQ(ConnectDatabase(nullptr, &db, QString::fromUtf8(c.prefix), path), c.result);
        EXPECT_TRUE(db.Connected());
        EXPECT_EQ(db.DatabaseName, path);
    }
}

// The prefix never connects here: no server runs, or it refuses a connection
// without the password.
INSTANTIATE_TEST_SUITE_P(Table, ConnectDatabaseTest,
                         testing::Values(ConnectCase{"Localhost_GoodPath", "localhost:", true, 0},
                                         ConnectCase{"ClosedPort_GoodPath", "127.0.0.1/1:", true, 0},
                                         ConnectCase{"Empty_GoodPath", "", true, 0},
                                         ConnectCase{"Localhost_BadPath", "localhost:", false, -1},
                                         ConnectCase{"Empty_BadPath", "", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the real Firebird server that tools/test-server.sh starts for the
// run. Where the server package is installed a run without it fails: the
// server route would go untested.
class ConnectDatabaseServer : public testing::Test {
protected:
    void SetUp() override {
        prefix = qEnvironmentVariable("TAVIK_TEST_SERVER_PREFIX");
        password = qEnvironmentVariable("TAVIK_TEST_SERVER_PASSWORD");
        folder = qEnvironmentVariable("TAVIK_TEST_SERVER_FOLDER");
        const QString clientRoot = qEnvironmentVariable("TAVIK_TEST_SERVER_CLIENT_ROOT");
        if (prefix.isEmpty() || password.isEmpty() || folder.isEmpty() || clientRoot.isEmpty()) {
            if (QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
                FAIL() << "the Firebird server is installed, but no test server was started for this run "
                          "(tools/test-server.sh through tools/run-suite.sh)";
            GTEST_SKIP() << "the Firebird server is not installed";
        }
        // The client library of the run's root, with the patience a loaded
        // machine's server needs for its first answer, as the program's own;
        // set before the process's first connection, when the library reads it.
        root.emplace(QStringList(), clientRoot);
        ASSERT_TRUE(root->Made());
    }

    // A new database below the server's folder, which the server may open.
    QString serverFile(const QString& name) const {
        const QString path = folder + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_EQ(CreateProgramDatabase(path), QString());
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::WriteOther);
        return path;
    }

    void login(TIBDatabase* db) const {
        db->UserName = QStringLiteral("SYSDBA");
        db->Password = password;
    }

    QString prefix, password, folder;
    std::optional<ProgramEngineRoot> root;
};

TEST_F(ConnectDatabaseServer, PrefixConnectsThroughTheServer) {
    const QString path = serverFile(QStringLiteral("BASE-server.fdb"));
    TIBDatabase db;
    login(&db);
    EXPECT_EQ(ConnectDatabase(nullptr, &db, prefix, path), 1);
    EXPECT_EQ(db.DatabaseName, prefix + path);
}

// The test server opens only the files below its folder. One it refuses is
// opened here, and a file the session holds through the server stays on
// that route: it is never opened by this process's engine as well.
TEST_F(ConnectDatabaseServer, AFileTheServerRefusesLeavesTheOtherFilesOnTheirRoutes) {
    const QString base = serverFile(QStringLiteral("BASE-routes.fdb"));
    TempHome home;
    const QString shared = home.File(QStringLiteral("Uniform.fdb"));
    ASSERT_EQ(CreateProgramDatabase(shared), QString());

    TIBDatabase main;
    login(&main);
    ASSERT_EQ(ConnectDatabase(nullptr, &main, prefix, base), 1);
    TIBDatabase sharedHere;
    login(&sharedHere);
    EXPECT_EQ(ConnectDatabase(nullptr, &sharedHere, prefix, shared), 0);
    EXPECT_EQ(sharedHere.DatabaseName, shared);
    EXPECT_EQ(ServerRefusal(prefix), QStringLiteral("may not open the file"));

    // A save's synchronisation opens both again while the main connection
    // holds the base through the server.
    TIBDatabase baseAgain;
    login(&baseAgain);
    EXPECT_EQ(ConnectDatabase(nullptr, &baseAgain, prefix, base), 1);
    EXPECT_EQ(baseAgain.DatabaseName, prefix + base);
    TIBDatabase sharedAgain;
    login(&sharedAgain);
    EXPECT_EQ(ConnectDatabase(nullptr, &sharedAgain, prefix, shared), 0);
    EXPECT_EQ(sharedAgain.DatabaseName, shared);
}

// A server that never answers costs its time-out once: every later
// connection through that prefix in this process goes to the file at once.
TEST(ConnectDatabaseRoute, ARouteThatFailedIsNotTriedAgainInTheSession) {
    TempHome home;
    const QString base = home.File(QStringLiteral("BASE.fdb"));
    const QString shared = home.File(QStringLiteral("Uniform.fdb"));
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    ASSERT_EQ(CreateProgramDatabase(shared), QString());
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString prefix = QStringLiteral("127.0.0.1/%1:").arg(silent.serverPort());

    TIBDatabase first;
    EXPECT_EQ(ConnectDatabase(nullptr, &first, prefix, base), 0);
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : {shared, base}) {
        TIBDatabase later;
        EXPECT_EQ(ConnectDatabase(nullptr, &later, prefix, path), 0);
        EXPECT_EQ(later.DatabaseName, path);
    }
    // Not a measure of speed: another attempt would wait seconds.
    EXPECT_LT(clock.elapsed(), 2500);
    int asked = 0;
    while (silent.hasPendingConnections() || silent.waitForNewConnection(0)) {
        delete silent.nextPendingConnection();
        ++asked;
    }
    // The client library's one attempt: the socket tables told that
    // something of this user listens there without a knock.
    EXPECT_EQ(asked, 1);
    // No answer is no refusal: there is nothing to say about that server.
    EXPECT_EQ(ServerRefusal(prefix), QString());
}

// Through the real Firebird server: one that answers but refuses the login
// is named with its reason, and the file is opened by the engine here.
TEST_F(ConnectDatabaseServer, AServerThatRefusesTheLoginIsSaidAndTheFileOpenedHere) {
    const QString path = serverFile(QStringLiteral("BASE-login.fdb"));
    TIBDatabase db;
    db.UserName = QStringLiteral("SYSDBA");
    db.Password = QStringLiteral("not-the-password");
    EXPECT_EQ(ConnectDatabase(nullptr, &db, prefix, path), 0);
    EXPECT_EQ(db.DatabaseName, path);
    EXPECT_EQ(ServerRefusal(prefix), QStringLiteral("refused the login"));
}

// A listener of another account on this machine's server port is not used
// and not even knocked on: it would receive the login and every client. The
// file is opened here and the reason kept to be said.
TEST(ConnectDatabaseRoute, AServerOfAnotherAccountOnThisMachineIsNotUsed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    for (const char* pattern : {"localhost/%1:", "127.0.0.1/%1:"}) {
        const QString prefix = QString::fromLatin1(pattern).arg(listener.Port());
        SCOPED_TRACE(prefix.toStdString());
        TIBDatabase db;
        EXPECT_FALSE(ServerMayBeAsked(prefix));
        EXPECT_EQ(ConnectDatabase(nullptr, &db, prefix, path), 0);
        EXPECT_EQ(db.DatabaseName, path);
        EXPECT_EQ(ServerRefusal(prefix),
                  QStringLiteral("on port %1 belongs to another account and was not used").arg(listener.Port()));
    }
    EXPECT_EQ(listener.Connections(), 0);
}

// The data module on a real database, with the main window it reads from.
class DataModuleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateProgramDatabase(home.File(QStringLiteral("BASE.fdb"))), QString());
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        print = std::make_unique<TPrintForm>();
        PrintForm = print.get();
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), home.File(QStringLiteral("BASE.fdb")));
        module->IBTransaction1->StartTransaction();
        QSqlQuery q(module->IBDatabase1->Sql());
        for (const char* code : {"Z61", "Z63", "Z630"})
            q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('%1', 'N')")
                       .arg(QLatin1String(code)));
        int test = 1;
        for (const char* code : {"Z63", "z63", "Z630", "Z61", "Z63"})
            q.exec(QStringLiteral("INSERT INTO TESTS VALUES (%1, '%2', CURRENT_TIMESTAMP%3)")
                       .arg(test++)
                       .arg(QLatin1String(code))
                       .arg(QStringLiteral(", 0").repeated(24)));
        q.exec(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Flu', '10&20.5&#', '  cough  ')"));
        q.exec(QStringLiteral("INSERT INTO FREQ_DES VALUES ('Empty', '&#', '')"));
    }
    void TearDown() override {
        module.reset();
        DataModule2 = nullptr;
        Form1 = nullptr;
        PrintForm = nullptr;
    }

    void openAll() {
        for (auto [table, source] : module->TablesInOpenOrder()) {
            table->Open();
            if (source)
                source->Enabled = true;
        }
    }

    QList<int> testCodes() {
        QList<int> codes;
        for (module->TestsTable->First(); !module->TestsTable->Eof(); module->TestsTable->Next())
            codes << module->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsInteger();
        return codes;
    }

    TempHome home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TPrintForm> print;
    std::unique_ptr<TDataModule2> module;
};

TEST_F(DataModuleTest, TheTwelveTablesOpen) {
    openAll();
    EXPECT_EQ(module->TablesInOpenOrder().size(), 12);
    for (auto [table, source] : module->TablesInOpenOrder())
        EXPECT_TRUE(table->Active()) << table->TableName.toStdString();
    // The hidden empty frequency list is filtered away.
    EXPECT_EQ(module->FreqDesTable->RecordCount(), 1);
}

TEST_F(DataModuleTest, TheClientsPanelShowsTheClientsOwnTestsNewestFirst) {
    form->PanelId = 1;
    openAll();
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z63")));
    EXPECT_EQ(testCodes(), QList<int>({5, 2, 1}));
    module->ClientsTable->Next();
    EXPECT_EQ(testCodes(), QList<int>({3}));
}

// Start-up opens the tables before any client is current; the tests list
// must not read the whole table then.
TEST_F(DataModuleTest, TheTestsListHoldsNoTestUntilAClientIsCurrent) {
    openAll();
    EXPECT_TRUE(module->TestsTable->IsEmpty());
    form->PanelId = 1;
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z630")));
    EXPECT_EQ(testCodes(), QList<int>({3}));
}

TEST_F(DataModuleTest, OpeningBeforeTheSourceIsEnabledTriggersNothing) {
    form->PanelId = 1;
    module->TestsTable->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("none")));
    module->ClientsTable->Open();
    module->TestsTable->Open();
    EXPECT_TRUE(module->TestsTable->Eof());
}

TEST_F(DataModuleTest, FrequencyPageShowsTheListOnTheTreatmentPanel) {
    form->PanelId = 6;
    openAll();
    module->FreqDesTable->First();
    module->FreqDesTableAfterScroll(module->FreqDesTable);
    EXPECT_EQ(form->Panel<TTreatmentPanel>()->DeseaseComment->toPlainText(), QStringLiteral("cough"));
    ASSERT_EQ(form->Panel<TTreatmentPanel>()->FreqList->count(), 2);
    EXPECT_EQ(form->Panel<TTreatmentPanel>()->FreqList->currentRow(), 0);
    EXPECT_EQ(form->Panel<TTreatmentPanel>()->FreqList->item(1)->text(), QStringLiteral("20.5"));
}

TEST_F(DataModuleTest, APickedTestIsFoundByItsCode) {
    form->PanelId = 1;
    openAll();
    ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z63")));
    // The graphs page on screen.
    form->Panel<TGraphicPanel>();
    form->PanelId = 3;
    module->IBQuery1->Close();
    module->IBQuery1->SetParam(QStringLiteral("ID"), QStringLiteral("Z63"));
    module->IBQuery1->Open();
    // All three tests share one time stamp; the code tells them apart.
    for (module->IBQuery1->First(); !module->IBQuery1->Eof(); module->IBQuery1->Next()) {
        const int picked = module->IBQuery1->FieldByName(QStringLiteral("CODE_TEST")).AsInteger();
        EXPECT_EQ(module->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsInteger(), picked);
        EXPECT_EQ(form->Panel<TGraphicPanel>()->GraphTestPicked, 1);
    }
}
