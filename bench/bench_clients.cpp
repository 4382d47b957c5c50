// The client register as the practitioner uses it, at 1,000, 20,000 and
// 100,000 clients, without and with 100 KB photos on the listed clients:
//  - a search keystroke: one more character in the search field to the
//    filtered list redrawn on screen with the first client's card, side by
//    side with isql-fb running the same statement for the rows the list shows
//    (the counter "ratio" is the program's time over isql-fb's);
//  - moving back to a client (LocateClient) after the list was read anew, as
//    storing a client does, side by side with isql-fb reading that client by
//    its code;
//  - saving a client: Accept on the edited card to the card and the list
//    shown again, with a shared base of as many clients; "with_push_ms" is
//    the same save followed by waiting for its push to the shared base,
//    which is what the save cost while the push ran before it returned;
//  - adding a client: Accept on a new client's card, its code reserved with
//    the shared base.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "ClientPanel.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "IBTable.h"
#include "MainUnit.h"
#include "Navigation.h"
#include "TempHome.h"
#include "UniformPush.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Program {
    Program(int clients, bool photos) : clients(clients), photos(photos) {
        const QString maker = SeedUserData();
        path = KeptPracticeDatabase(clients, photos);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->MakerFolder = maker;
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), path);
        module->IBTransaction1->StartTransaction();
        module->ClientsTable->Open();
        module->ClientsDataSource->Enabled = true;
        module->TestsTable->Open();
        form->PanelId = 1;
        form->resize(1020, 600);
        form->show();
        QApplication::processEvents();
    }
    ~Program() {
        module.reset();
        DataModule2 = nullptr;
        form.reset();
        Form1 = nullptr;
    }

    int clients;
    bool photos;
    QString path;
    TempHome home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
};

// One program at a time, made for the arguments of the running benchmark
// and gone before the application is.
std::unique_ptr<Program> shared;

Program& program(const benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const bool photos = state.range(1) != 0;
    if (!shared || shared->clients != clients || shared->photos != photos) {
        shared.reset();
        shared = std::make_unique<Program>(clients, photos);
        static const bool once = [] {
            BeforeApplicationEnds([] { shared.reset(); });
            return true;
        }();
        Q_UNUSED(once);
    }
    return *shared;
}

// The statement the clients table runs, as text with its values in place.
class ShownStatement : public TIBTable {
public:
    using TIBTable::TIBTable;
    QString Text() {
        QString sql = SelectSql();
        for (const QVariant& v : SelectBinds())
            sql.replace(sql.indexOf(QLatin1Char('?')), 1,
                        QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\''));
        return sql;
    }
};

// Milliseconds isql-fb needs for one run of `sql`, reading `rows` rows: a
// script of many runs, less the time of the same script with one.
double isqlMilliseconds(const QString& database, const QString& sql, int rows) {
    const QString statement =
        QStringLiteral("SELECT FIRST %1 ").arg(rows) + sql.mid(7) + QStringLiteral(";\n");
    const auto timeScript = [&](int runs) {
        QProcess isql;
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), database});
        isql.waitForStarted();
        QElapsedTimer clock;
        clock.start();
        isql.write(statement.repeated(runs).toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(600000);
        return double(clock.nsecsElapsed()) / 1e6;
    };
    const int runs = 200;
    timeScript(1); // warm
    return std::max(0.001, (timeScript(runs) - timeScript(1)) / (runs - 1));
}

// Types `word` one character at a time, again and again, searching after each.
void typeAndSearch(benchmark::State& state, QRadioButton* TClientPanel::*field, const QString& word) {
    Program& p = program(state);
    TClientPanel* panel = p.form->Panel<TClientPanel>();
    (panel->*field)->setChecked(true);
    int typed = 0;
    QList<QString> statements;
    int shownRows = 1;
    for (auto _ : state) {
        typed = typed % word.size() + 1;
        panel->SearchEdit->setText(word.left(typed));
        p.form->Panel<TClientPanel>()->SearchButtonClick();
        QApplication::processEvents();
        panel->ClientsList->viewport()->repaint();
        benchmark::DoNotOptimize(p.module->ClientsTable->Eof());
        if (statements.size() < word.size()) {
            state.PauseTiming();
            ShownStatement shown(p.module->IBDatabase1);
            shown.TableName = p.module->ClientsTable->TableName;
            shown.DeferBlobs = p.module->ClientsTable->DeferBlobs;
            shown.SetFilter(p.module->ClientsTable->Filter());
            shown.SetFiltered(true);
            statements << shown.Text();
            shownRows = std::max(shownRows, p.module->ClientsTable->FetchedCount());
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = shownRows;
    // The reference: the same statements through isql-fb, side by side.
    double reference = 0;
    for (const QString& sql : statements)
        reference += isqlMilliseconds(p.path, sql, shownRows);
    reference /= std::max<qsizetype>(1, statements.size());
    state.counters["isql_ms"] = reference;
    state.counters["program_ms"] = benchmark::Counter(
        double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ratio"] = benchmark::Counter(double(state.iterations()) * reference / 1000.0,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"clients", "photos"});
    for (int clients : {1000, 20000, 100000})
        for (int photos : {0, 1})
            b->Args({clients, photos});
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}

void BM_SearchByName(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::NameRadio, QStringLiteral("name1234"));
}
BENCHMARK(BM_SearchByName)->Apply(sizes);

void BM_SearchBySurname(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::SurnameRadio, QStringLiteral("surname97"));
}
BENCHMARK(BM_SearchBySurname)->Apply(sizes);

void BM_SearchByCode(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::IdRadio, QStringLiteral("z61999"));
}
BENCHMARK(BM_SearchByCode)->Apply(sizes);

void BM_SearchByCity(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::CityRadio, QStringLiteral("city"));
}
BENCHMARK(BM_SearchByCity)->Apply(sizes);

// Back to a client near the end of the register after the list was read
// anew, as storing or deleting a client does; the card follows once.
void BM_LocateClient(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const QString code = QStringLiteral("Z6%1").arg(clients - 3);
    // The first move of a program uses the list's order read ahead since the
    // program opened the list; timed apart, in programs of their own, so that
    // the iterations time the moves after it. The practitioner's first store
    // comes seconds after the start: two seconds are the least. "at_once_ms"
    // is a first move right as the list opens, which waits for the whole
    // order to be read.
    const auto firstMove = [&](int pauseMs) {
        shared.reset();
        Program fresh(clients, state.range(1) != 0);
        fresh.form->Panel<TClientPanel>()->ReturnImageClick();
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < pauseMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QElapsedTimer first;
        first.start();
        LocateClient(fresh.form.get(), code);
        const double ms = double(first.nsecsElapsed()) / 1e6;
        if (fresh.module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString() != code)
            state.SkipWithError("not on the client");
        return ms;
    };
    // Once per register: the runner calls this function more than once.
    static std::map<std::pair<int, bool>, std::pair<double, double>> firstMoves;
    const std::pair<int, bool> kind{clients, state.range(1) != 0};
    if (!firstMoves.count(kind))
        firstMoves[kind] = {firstMove(0), firstMove(2000)};
    const auto [atOnceMs, firstMs] = firstMoves[kind];
    Program& p = program(state);
    p.form->Panel<TClientPanel>()->ReturnImageClick();
    LocateClient(p.form.get(), code);
    state.counters["first_ms"] = firstMs;
    state.counters["at_once_ms"] = atOnceMs;
    for (auto _ : state) {
        state.PauseTiming();
        p.module->ClientsTable->Close();
        p.module->ClientsTable->Open();
        state.ResumeTiming();
        LocateClient(p.form.get(), code);
        if (p.module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString() != code)
            state.SkipWithError("not on the client");
    }
    // The reference, side by side: isql-fb reading the same client by its code.
    state.counters["isql_ms"] = isqlMilliseconds(
        p.path, QStringLiteral("SELECT * FROM CLIENTS WHERE CODE_CLIENT = '%1'").arg(code), 1);
    state.counters["program_ms"] = benchmark::Counter(
        double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LocateClient)->Apply(sizes);

// The program works on a copy of its database in the user's folder, where
// the push finds it, and on a copy of the shared base: saves change them.
void workOnCopies(Program& p, const QString& sharedBase) {
    const QString own = UserDataFile(QStringLiteral("BASE.fdb"));
    QFile::remove(own);
    QFile::copy(p.path, own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    p.module->ClientsTable->Close();
    p.module->TestsTable->Close();
    p.module->IBTransaction1->Commit();
    p.module->IBDatabase1->Close();
    ConnectDatabase(p.form.get(), p.module->IBDatabase1, QString(), own);
    p.module->IBTransaction1->StartTransaction();
    p.module->TestsTable->Open();
    p.module->ClientsTable->Open();
    const QString folder = p.form->MakerFolder + QStringLiteral("/Uniform Base");
    QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/Uniform.fdb"));
    QFile::copy(sharedBase, folder + QStringLiteral("/Uniform.fdb"));
    QFile::setPermissions(folder + QStringLiteral("/Uniform.fdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Accept on the card, timed from the click to the list repainted.
QElapsedTimer acceptTimed(TClientPanel* panel) {
    QElapsedTimer clock;
    clock.start();
    panel->AcceptButtonClick();
    panel->ClientsList->viewport()->repaint();
    QApplication::processEvents();
    return clock;
}

// The practitioner edits a client near the end of the register and accepts,
// with the shared base holding the same register.
void BM_SaveClient(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const QString code = QStringLiteral("Z6%1").arg(clients - 3);
    shared.reset();
    const QString sharedBase = KeptSharedBase(clients);
    Program p(clients, state.range(1) != 0);
    workOnCopies(p, sharedBase);
    TData data;
    Data = &data;
    TClientPanel* panel = p.form->Panel<TClientPanel>();
    int saves = 0;
    double withPush = 0;
    const auto save = [&] {
        LocateClient(p.form.get(), code);
        panel->EditButtonClick();
        panel->CityEdit->setText(QStringLiteral("City%1").arg(++saves));
        return acceptTimed(panel);
    };
    // The first save opens what a session opens once.
    save();
    WaitForUniformPush();
    for (auto _ : state) {
        QElapsedTimer clock = save();
        state.PauseTiming();
        WaitForUniformPush();
        withPush += double(clock.nsecsElapsed()) / 1e6;
        if (p.module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString() != code)
            state.SkipWithError("not on the client");
        state.ResumeTiming();
    }
    Data = nullptr;
    state.counters["with_push_ms"] = withPush / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["program_ms"] = benchmark::Counter(
        double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveClient)
    ->ArgNames({"clients", "photos"})
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// The practitioner types a new client and accepts, with a shared base of
// as many clients: the code the new client gets is reserved with the shared
// base before the row is stored.
void BM_NewClient(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    shared.reset();
    const QString sharedBase = KeptSharedBase(clients);
    Program p(clients, state.range(1) != 0);
    workOnCopies(p, sharedBase);
    TData data;
    Data = &data;
    TClientPanel* panel = p.form->Panel<TClientPanel>();
    int added = 0;
    const auto add = [&] {
        panel->NewButtonClick();
        panel->NameEdit->setText(QStringLiteral("New%1").arg(++added));
        panel->SurNameEdit->setText(QStringLiteral("Client"));
        panel->BirthDateEdit->setDate(QDate(1979, 3, 14));
        panel->SexBox->setCurrentIndex(1);
        return acceptTimed(panel);
    };
    // The first new client opens what a session opens once.
    add();
    WaitForUniformPush();
    for (auto _ : state) {
        add();
        state.PauseTiming();
        WaitForUniformPush();
        if (p.module->ClientsTable->FieldByName(QStringLiteral("NAME")).AsString() != QStringLiteral("New%1").arg(added))
            state.SkipWithError("not on the new client");
        state.ResumeTiming();
    }
    Data = nullptr;
    state.counters["program_ms"] = benchmark::Counter(
        double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NewClient)
    ->ArgNames({"clients", "photos"})
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace
