// Opening the database as start-up does, one client's tests, the shared-base
// pull and a client's push, at 1,000, 20,000 and 100,000 clients with ten
// tests each.
#include "BenchDatabase.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "DatabaseFailure.h"
#include "DatabasePages.h"
#include "DatabaseUpgrade.h"
#include "IBQuery.h"
#include "MainUnit.h"
#include "PrintUnit.h"
#include "SinhronizeUnit.h"
#include "SqlRows.h"
#include "TempHome.h"
#include "UniformChangeLog.h"
#include "UniformSync.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Program {
    explicit Program(const QString& path) {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), path);
        module->IBTransaction1->StartTransaction();
        for (auto [table, source] : module->TablesInOpenOrder()) {
            table->Open();
            if (source)
                source->Enabled = true;
        }
        module->IBQuery1->Open();
    }
    ~Program() {
        module.reset();
        // The module is deleted before the form, and both globals are cleared before the form
        // itself goes with the members.
        DataModule2 = nullptr;
        Form1 = nullptr;
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
};

// Each benchmark runs at three register sizes, timed by the wall clock so that work done outside
// this thread counts too.
void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("clients");
    for (int clients : {1000, 20000, 100000})
        b->Arg(clients);
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Each iteration builds and tears down a whole Program, so the time covers connecting, opening
// every table in order and closing them again.
void BM_OpenDatabaseAndTwelveTables(benchmark::State& state) {
    TempHome home;
    const QString path = KeptPracticeDatabase(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        Program program(path);
        benchmark::DoNotOptimize(program.module->ClientsTable->Eof());
    }
}
BENCHMARK(BM_OpenDatabaseAndTwelveTables)->Apply(sizes);

// The clients panel's test list of one client, newest first, walked whole.
void BM_WalkOneClientsTests(benchmark::State& state) {
    TempHome home;
    const int clients = static_cast<int>(state.range(0));
    Program program(KeptPracticeDatabase(clients, false));
    int client = 1;
    for (auto _ : state) {
        const QString code = QStringLiteral("Z6%1").arg(client);
        // Steps seven codes at a time and stays within 1..clients: with 1,000 clients the codes
        // run Z61, Z68, Z615, and 995 wraps to (1001 % 1000) + 1 = 2.
        client = (client + 6) % clients + 1;
        // The filter replaces the previous client's, so each iteration walks one client's tests
        // only.
        program.module->TestsTable->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), code));
        int tests = 0;
        for (program.module->TestsTable->First(); !program.module->TestsTable->Eof();
             program.module->TestsTable->Next())
            ++tests;
        // Every seeded client has ten tests; any other count means the filter picked the wrong
        // rows.
        if (tests != 10)
            state.SkipWithError("wrong number of tests");
    }
}
BENCHMARK(BM_WalkOneClientsTests)->Apply(sizes);

// One client's tests by its exact code, newest first, as the panels read them.
void BM_OneClientsTestsByCode(benchmark::State& state) {
    TempHome home;
    const int clients = static_cast<int>(state.range(0));
    TIBDatabase db;
    db.DatabaseName = KeptPracticeDatabase(clients, false);
    db.Open();
    UpgradeProgramDatabase(&db);
    QSqlQuery q(db.Sql());
    // Forward-only and prepared once: each iteration binds one code and reads the rows straight
    // through.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM TESTS WHERE CODE_CLIENT = ? ORDER BY CODE_TEST DESC"));
    int client = 1;
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("Z6%1").arg(client));
        client = (client + 6) % clients + 1;
        q.exec();
        int tests = 0;
        while (q.next())
            ++tests;
        if (tests != 10)
            state.SkipWithError("wrong number of tests");
    }
}
BENCHMARK(BM_OneClientsTestsByCode)->Apply(sizes);

// A shared base with the same clients as the local database, pulled once.
struct SharedPair {
    // Each pair works on its own copy of the kept database, made writable, beside a shared base
    // newly made from the script; a non-empty error text from that script stops the benchmark with
    // an exception.
    explicit SharedPair(int clients) {
        local = home.File(QStringLiteral("BASE.fdb"));
        QFile::copy(KeptPracticeDatabase(clients, false), local);
        QFile::setPermissions(local, QFile::permissions(local) | QFileDevice::WriteOwner);
        uniform = home.File(QStringLiteral("Uniform.fdb"));
        const QString error = CreateDatabaseFromScript(uniform, SharedBaseScript());
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        localDb.DatabaseName = local;
        generalDb.DatabaseName = uniform;
        localDb.Open();
        generalDb.Open();
        // The local copy is upgraded and the shared base given its change log before any sync
        // reads them.
        UpgradeProgramDatabase(&localDb);
        EnsureSharedChangeLog(&generalDb);
    }
    // Each call opens both tables anew, CLIENTS here and TABLE1 in the shared base, so every sync
    // pays for its own opening.
    void sync() {
        TIBTable localTable(&localDb), generalTable(&generalDb);
        localTable.TableName = QStringLiteral("CLIENTS");
        generalTable.TableName = QStringLiteral("TABLE1");
        localTable.Open();
        generalTable.Open();
        SyncTableRows(&localTable, &generalTable, QString());
    }
    TempHome home;
    QString local, uniform;
    TIBDatabase localDb, generalDb;
};

// The first start against an empty shared base: every local client goes there.
void BM_FillEmptySharedBase(benchmark::State& state) {
    for (auto _ : state) {
        // Making and deleting the pair are left out of the time, so only the first sync into the
        // empty base is measured; one iteration, since a second would find the base already full.
        state.PauseTiming();
        auto pair = std::make_unique<SharedPair>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        pair->sync();
        state.PauseTiming();
        pair.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillEmptySharedBase)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pull at every start when nothing changed.
void BM_PullUnchangedSharedBase(benchmark::State& state) {
    SharedPair pair(static_cast<int>(state.range(0)));
    // The untimed first sync fills the shared base, so the timed ones find nothing changed.
    pair.sync();
    for (auto _ : state)
        pair.sync();
}
BENCHMARK(BM_PullUnchangedSharedBase)->Apply(sizes);

// A client card's save as the program pushes it: one client changed here
// and sent to a shared base of as many clients, its connection and the
// checks before it included.
struct PushingSeat {
    // Form1 and Data point at this seat's objects while it lives; the shared base lives in
    // UniformBaseFolder(), which is asked for only after MakerFolder and the empty prefix are set,
    // and it holds as many clients in TABLE1 as the local copy.
    explicit PushingSeat(int clients) {
        local = home.File(QStringLiteral("BASE.fdb"));
        QFile::copy(KeptPracticeDatabase(clients, false), local);
        QFile::setPermissions(local, QFile::permissions(local) | QFileDevice::WriteOwner);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->MakerFolder = home.File(QStringLiteral("Quorvane"));
        form->DatabasePrefix = QString();
        data = std::make_unique<TData>();
        Data = data.get();
        QDir().mkpath(UniformBaseFolder());
        uniform = UniformBaseFolder() + QStringLiteral("Uniform.fdb");
        const QString error = CreateDatabaseFromScript(uniform, SharedBaseScript());
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        FillPracticeDatabase(uniform, clients, 0, QStringLiteral("TABLE1"));
    }
    ~PushingSeat() {
        data.reset();
        Data = nullptr;
        Form1 = nullptr;
    }
    // A new city on each call, so that every push that follows carries a change; the connection is
    // opened and closed here, apart from the push's own.
    void save(int time) {
        TIBDatabase db;
        db.DatabaseName = local;
        db.Open();
        SqlRows(db.Sql(), QStringLiteral("UPDATE CLIENTS SET CITY = ? WHERE CODE_CLIENT = 'Z61'"),
                {QStringLiteral("City %1").arg(time)});
    }
    void push() {
        SyncWithUniformBase(local, QStringLiteral("CLIENTS"), QStringLiteral("Z61"));
    }
    TempHome home;
    QString local, uniform;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TData> data;
};

void BM_PushOneClient(benchmark::State& state) {
    PushingSeat seat(static_cast<int>(state.range(0)));
    int time = 0;
    for (auto _ : state) {
        // The local edit is untimed; only the push, with its connection and checks, is measured.
        state.PauseTiming();
        seat.save(++time);
        state.ResumeTiming();
        seat.push();
    }
}
BENCHMARK(BM_PushOneClient)->Apply(sizes);

// The page check of the shared base alone, as a connection makes it.
void BM_SharedBasePageCheck(benchmark::State& state) {
    PushingSeat seat(static_cast<int>(state.range(0)));
    // One push first, so that the file measured and checked is a shared base a push has already
    // been through; "bytes" reports its size.
    seat.push();
    state.counters["bytes"] = double(QFile(seat.uniform).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(HasBrokenPage(seat.uniform));
}
BENCHMARK(BM_SharedBasePageCheck)->Apply(sizes);

} // namespace
