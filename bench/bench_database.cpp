// Opening the database as start-up does, and walking one client's tests
// through the tests filter, on 20,000 clients with 200,000 tests.
#include "BenchDatabase.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "PrintUnit.h"
#include "TempHome.h"
#include "UniformSync.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString practiceDatabase() {
    static TempHome home;
    static const QString path = [] {
        const QString p = home.File(QStringLiteral("BASE.fdb"));
        const QString error = CreateProgramDatabase(p);
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        FillPracticeDatabase(p, 20000, 10);
        return p;
    }();
    return path;
}

struct Program {
    Program() {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
    }
    ~Program() {
        module.reset();
        DataModule2 = nullptr;
        Form1 = nullptr;
    }
    void open() {
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), practiceDatabase());
        module->IBTransaction1->StartTransaction();
        for (auto [table, source] : module->TablesInOpenOrder()) {
            table->Open();
            if (source)
                source->Enabled = true;
        }
        module->IBQuery1->Open();
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
};

void BM_OpenDatabaseAndTwelveTables(benchmark::State& state) {
    practiceDatabase();
    for (auto _ : state) {
        Program program;
        program.open();
        benchmark::DoNotOptimize(program.module->ClientsTable->Eof());
    }
}
BENCHMARK(BM_OpenDatabaseAndTwelveTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WalkOneClientsTests(benchmark::State& state) {
    Program program;
    program.open();
    int client = 1;
    for (auto _ : state) {
        const QString code = QStringLiteral("Z6%1").arg(client);
        client = client % 20000 + 7;
        program.module->TestsTable->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), code));
        int tests = 0;
        for (program.module->TestsTable->First(); !program.module->TestsTable->Eof(); program.module->TestsTable->Next())
            ++tests;
        if (tests != 10)
            state.SkipWithError("wrong number of tests");
    }
}
BENCHMARK(BM_WalkOneClientsTests)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The pull at every start when nothing changed: 20,000 clients on each side.
void BM_PullUnchangedSharedBase(benchmark::State& state) {
    static TempHome home;
    static const QString uniform = [] {
        const QString p = home.File(QStringLiteral("Uniform.fdb"));
        const QString error = CreateDatabaseFromScript(p, SharedBaseScript());
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        FillPracticeDatabase(p, 20000, 0, QStringLiteral("TABLE1"));
        return p;
    }();
    TIBDatabase localDb, generalDb;
    localDb.DatabaseName = practiceDatabase();
    generalDb.DatabaseName = uniform;
    localDb.Open();
    generalDb.Open();
    for (auto _ : state) {
        TIBTable local(&localDb), general(&generalDb);
        local.TableName = QStringLiteral("CLIENTS");
        general.TableName = QStringLiteral("TABLE1");
        local.Open();
        general.Open();
        SyncTableRows(&local, &general, QString());
    }
}
BENCHMARK(BM_PullUnchangedSharedBase)->Unit(benchmark::kMillisecond);

} // namespace
