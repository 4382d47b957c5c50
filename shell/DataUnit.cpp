#include "DataUnit.h"
#include "DatabasePages.h"
#include "LoopbackServer.h"

#include "FeatureHooks.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

TDataModule2* DataModule2 = nullptr;

namespace {

TIBTable* makeTable(TIBDatabase* db, QObject* owner, const char* name, const char* table) {
    auto* t = new TIBTable(db, owner);
    t->setObjectName(QLatin1String(name));
    t->TableName = QLatin1String(table);
    return t;
}

TDataSource* makeSource(QObject* owner, const char* name, TDataSet* dataSet) {
    auto* s = new TDataSource(owner);
    s->setObjectName(QLatin1String(name));
    s->SetDataSet(dataSet);
    return s;
}

} // namespace

TDataModule2::TDataModule2(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule2"));
    IBDatabase1 = new TIBDatabase();
    IBTransaction1 = new TIBTransaction(IBDatabase1);
    ClientsTable = makeTable(IBDatabase1, this, "ClientsTable", "CLIENTS");
    // The list reads the codes and names; the photo and the memos of a
    // client are read when its card shows them.
    ClientsTable->DeferBlobs = true;
    // Moving back to a client far down a long register reads that client
    // alone: the codes' places in the list are kept once read.
    ClientsTable->KeptOrderField = QStringLiteral("CODE_CLIENT");
    ClientsDataSource = makeSource(this, "ClientsDataSource", ClientsTable);
    TestsTable = makeTable(IBDatabase1, this, "TestsTable", "TESTS");
    // Newest first. The sort key is an expression so that the server sorts
    // the one client's few tests found through the index on
    // UPPER(CODE_CLIENT), instead of walking the whole key index in order.
    TestsTable->IndexOrder = QStringLiteral("\"CODE_TEST\" + 0 DESC");
    // Until a client is current the list holds no test: opened over the
    // whole table it would sort every test of the base (a second at a
    // million tests) before the window shows.
    TestsTable->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QString()));
    TestsTable->SetFiltered(true);
    ReminderTable = makeTable(IBDatabase1, this, "ReminderTable", "REMINDER");
    ReminderDataSource = makeSource(this, "ReminderDataSource", ReminderTable);
    InquirerTable = makeTable(IBDatabase1, this, "InquirerTable", "INQUIRER");
    InquirerDataSource = makeSource(this, "InquirerDataSource", InquirerTable);
    DeseaseTable = makeTable(IBDatabase1, this, "DeseaseTable", "DESEASE");
    DeseaseDataSource = makeSource(this, "DeseaseDataSource", DeseaseTable);
    SymptomTable = makeTable(IBDatabase1, this, "SymptomTable", "SYMPTOMS");
    SymptomDataSource = makeSource(this, "SymptomDataSource", SymptomTable);
    ColorTreatmentTable = makeTable(IBDatabase1, this, "ColorTreatmentTable", "COLOR_TREATMENT");
    ColorTreatmentDataSource = makeSource(this, "ColorTreatmentDataSource", ColorTreatmentTable);
    FreqTreatmentTable = makeTable(IBDatabase1, this, "FreqTreatmentTable", "FREQ_TREATMENT");
    FreqTreatmentDataSource = makeSource(this, "FreqTreatmentDataSource", FreqTreatmentTable);
    IBStoredProc1 = new TIBStoredProc(IBDatabase1);
    IBStoredProc1->StoredProcName = QStringLiteral("TEST_PROC");
    FreqDesTable = makeTable(IBDatabase1, this, "FreqDesTable", "FREQ_DES");
    FreqDesTable->SetFilter(TFilter::NotEqual(QStringLiteral("FREQ"), QStringLiteral("&#")));
    FreqDesTable->SetFiltered(true);
    FreqDesDataSource = makeSource(this, "FreqDesDataSource", FreqDesTable);
    RecomendationTable = makeTable(IBDatabase1, this, "RecomendationTable", "RECOMENDATION");
    RecomendationDataSource = makeSource(this, "RecomendationDataSource", RecomendationTable);
    StencilTable = makeTable(IBDatabase1, this, "StencilTable", "STENCILS");
    StencilDataSource = makeSource(this, "StencilDataSource", StencilTable);
    IBQuery1 = new TIBQuery(IBDatabase1, this);
    IBQuery1->setObjectName(QStringLiteral("IBQuery1"));
    // CODE_TEST rides along unseen: a picked test is found by its code, since
    // two tests can show the same date text.
    IBQuery1->SQL =
        QStringLiteral("SELECT TESTS.TEST_DATE, TESTS.CODE_TEST FROM TESTS\nWHERE TESTS.CODE_CLIENT=:ID\n"
                       "  ORDER BY TEST_DATE DESC;");
    TestsDataSource = makeSource(this, "TestsDataSource", IBQuery1);
    TestsDataSource->SetTitle(QStringLiteral("CODE_TEST"), QString());
    IBQuery2 = new TIBQuery(IBDatabase1, this);
    IBQuery2->setObjectName(QStringLiteral("IBQuery2"));
    PunctTreatmentTable = makeTable(IBDatabase1, this, "PunctTreatmentTable", "PUNCT_TREATMENT");
    PunctTreatmentDataSource = makeSource(this, "PunctTreatmentDataSource", PunctTreatmentTable);

    ClientsTable->AfterScroll = [this](TDataSet* d) { ClientsTableAfterScroll(d); };
    ClientsTable->BeforeScroll = [this](TDataSet* d) { ClientsTableBeforeScroll(d); };
    TestsTable->AfterScroll = [this](TDataSet* d) { TestsTableAfterScroll(d); };
    IBQuery1->AfterScroll = [this](TDataSet* d) { IBQuery1AfterScroll(d); };
    FreqDesTable->AfterScroll = [this](TDataSet* d) { FreqDesTableAfterScroll(d); };
    StencilTable->AfterScroll = [this](TDataSet* d) { StencilTableAfterScroll(d); };
}

TDataModule2::~TDataModule2() {
    // The data sets hold queries of the connection; they go before it does.
    qDeleteAll(findChildren<TDataSet*>(Qt::FindDirectChildrenOnly));
    delete IBStoredProc1;
    delete IBTransaction1;
    delete IBDatabase1;
}

QList<QPair<TIBTable*, TDataSource*>> TDataModule2::TablesInOpenOrder() const {
    return {{ClientsTable, ClientsDataSource},
            {TestsTable, nullptr},
            {ReminderTable, ReminderDataSource},
            {InquirerTable, InquirerDataSource},
            {DeseaseTable, DeseaseDataSource},
            {SymptomTable, SymptomDataSource},
            {PunctTreatmentTable, PunctTreatmentDataSource},
            {ColorTreatmentTable, ColorTreatmentDataSource},
            {FreqTreatmentTable, FreqTreatmentDataSource},
            {FreqDesTable, FreqDesDataSource},
            {RecomendationTable, RecomendationDataSource},
            {StencilTable, StencilDataSource}};
}

void TDataModule2::RefreshClientRowTables() {
    for (TIBTable* table : {TestsTable, SymptomTable, InquirerTable, ColorTreatmentTable, FreqTreatmentTable,
                            PunctTreatmentTable, ReminderTable})
        if (table->Active())
            table->Refresh();
}

namespace {

// Where a file went through a prefix in this session. Decided per file at
// its first connection and kept: a file the session holds through a server
// never goes to the engine of this process as well (two engines with their
// own lock tables change one file without seeing each other's locks), nor
// the other way round.
enum class FileRoute { Server, OwnEngine };
QHash<QString, FileRoute> fileRoutes;

// The prefixes where no server answered this session. A server that does not
// answer costs seconds per attempt; it is asked once, and every later
// connection (each save's push) goes to the file at once.
QSet<QString> silentPrefixes;

// Why a server through a prefix was not used this session, the first reason
// for each prefix.
struct Refusal {
    QString reason;   // the engine's words when the server refused
    quint16 port = 0; // when a server of another account listens there
};
QHash<QString, Refusal> refusals;

// The push to the shared base connects on a thread of its own while the main
// thread may connect too; the tables above are read and written under this,
// never across an Open, which can take seconds.
QMutex routesMutex;

// Whether the engine's reason says that no server answered on the route.
bool noAnswer(const QString& reason) {
    for (const char* sign :
         {"network request", "Error reading data from the connection", "Error writing data to the connection",
          "Connection refused", "Connection timed out", "Failed to establish a connection",
          // what the client says when the time-out ends a connection nobody answers
          "connection rejected by remote interface"})
        if (reason.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

QString routeKey(const QString& prefix, const QString& path) {
    return prefix + QLatin1Char('\n') + QFileInfo(path).absoluteFilePath();
}

} // namespace

int ConnectDatabase(TShell*, TIBDatabase* Database, const QString& Prefix, const QString& Path) {
    const QString key = routeKey(Prefix, Path);
    bool settledNow = false, throughServer = false;
    {
        const QMutexLocker lock(&routesMutex);
        const auto settled = fileRoutes.constFind(key);
        settledNow = settled != fileRoutes.constEnd();
        throughServer = settledNow && *settled == FileRoute::Server;
    }
    const bool asked = (!settledNow || throughServer) && ServerMayBeAsked(Prefix);
    if (throughServer && !asked)
        throw EDatabaseError(QStringLiteral("%1 was opened through the server %2 in this session, "
                                            "which cannot be asked now")
                                 .arg(Path, Prefix));
    RefuseWhatIsNoFile(Path);
    if (asked) {
        // A server opens the file as the engine here would, and writes to it
        // as it opens it: a file its pages or header keep from use goes to
        // neither (EDatabaseUnusable), and not a byte of it is written.
        if (!settledNow)
            RefuseUnusableDatabaseFile(Path);
        Database->DatabaseName = Prefix + Path;
        try {
            Database->Open();
            const QMutexLocker lock(&routesMutex);
            fileRoutes.insert(key, FileRoute::Server);
            return 1;
        } catch (const EDatabaseError& e) {
            {
                const QMutexLocker lock(&routesMutex);
                if (noAnswer(e.Message()))
                    silentPrefixes.insert(Prefix);
                else if (!refusals.contains(Prefix))
                    refusals.insert(Prefix, Refusal{e.Message(), 0});
            }
            if (throughServer)
                throw;
        }
    }
    Database->DatabaseName = Path;
    Database->Open();
    const QMutexLocker lock(&routesMutex);
    fileRoutes.insert(key, FileRoute::OwnEngine);
    return 0;
}

bool ServerMayBeAsked(const QString& Prefix) {
    if (Prefix.isEmpty())
        return false;
    {
        const QMutexLocker lock(&routesMutex);
        if (silentPrefixes.contains(Prefix))
            return false;
    }
    const LocalServerCheck local = CheckLocalServer(Prefix);
    const QMutexLocker lock(&routesMutex);
    if (local.server == LocalServer::OtherAccount && !refusals.contains(Prefix))
        refusals.insert(Prefix, Refusal{QString(), local.port});
    return local.server == LocalServer::NotLocal || local.server == LocalServer::Trusted;
}

QString ServerRefusal(const QString& Prefix) {
    Refusal refusal;
    {
        const QMutexLocker lock(&routesMutex);
        refusal = refusals.value(Prefix);
    }
    if (refusal.port != 0)
        return ProgramText(QStringLiteral("ServerOfAnotherAccount"),
                           QStringLiteral("on port %1 belongs to another account and was not used"))
            .arg(refusal.port);
    const QString& reason = refusal.reason;
    if (reason.isEmpty())
        return QString();
    if (reason.contains(QLatin1String("user name and password"), Qt::CaseInsensitive) ||
        reason.contains(QLatin1String("login"), Qt::CaseInsensitive))
        return ProgramText(QStringLiteral("ServerRefusedLogin"), QStringLiteral("refused the login"));
    if (reason.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive) ||
        reason.contains(QLatin1String("no permission"), Qt::CaseInsensitive) ||
        reason.contains(QLatin1String("I/O error"), Qt::CaseInsensitive) ||
        reason.contains(QLatin1String("not allowed by server configuration"), Qt::CaseInsensitive))
        return ProgramText(QStringLiteral("ServerRefusedFile"), QStringLiteral("may not open the file"));
    return ProgramText(QStringLiteral("ServerRefusedOther"), QStringLiteral("refused the database"));
}

void ApplyDatabaseCredentials(TIBDatabase* Database) {
    const TIniFile ini(OptionsFile());
    Database->UserName =
        ini.ReadString(QStringLiteral("settings"), QStringLiteral("DatabaseUser"), QStringLiteral("SYSDBA"));
    Database->Password = ini.ReadString(QStringLiteral("settings"), QStringLiteral("DatabasePassword"),
                                        QStringLiteral("tidewater"));
}

void TDataModule2::ClientsTableAfterScroll(TDataSet*) {
    if (!ClientsDataSource->Enabled)
        return;
    Features().clientChanged(
        Form1, ClientsTable->IsEmpty() ? QString()
                                       : ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString());
    if (Form1->PanelId == 1 && !ClientsTable->Eof()) {
        Features().clientCardDue(Form1);
        TestsTable->SetFilter(
            TFilter::SameText(QStringLiteral("CODE_CLIENT"),
                              ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().toUpper()));
        TestsTable->SetFiltered(true);
        TestsTable->First();
    }
}

void TDataModule2::ClientsTableBeforeScroll(TDataSet*) {
    Features().clientLeaving(Form1);
}

void TDataModule2::TestsTableAfterScroll(TDataSet*) {
    Features().testChanged(Form1);
}

void TDataModule2::IBQuery1AfterScroll(TDataSet*) {
    Features().testPicked(Form1);
}

void TDataModule2::FreqDesTableAfterScroll(TDataSet*) {
    if (FreqDesDataSource->Enabled)
        Features().frequencyDiseaseChanged(Form1);
}

void TDataModule2::StencilTableAfterScroll(TDataSet*) {
    if (!StencilScrollLock && !StencilTable->Eof())
        Features().stencilChanged(Form1);
}
