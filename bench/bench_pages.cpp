// In-process timings of the page entries of the started program, for
// finding where the time goes: each beside a bare Qt page switch of the same
// size (a stacked widget, a 25 x 14 table and 120 labels) in the same
// process. Each time is the click's handler and the page drawn as the
// program itself sees it; the counter "in_process_ratio" is the time over
// the bare switch's (run BareSwitch first, as registered). What the
// practitioner waits for, from outside and against a separate minimal
// program, is screen_bench's.
//  - entering the Ryodoraku page from the clients panel (warm; "first_ms" is
//    the first entry of the run);
//  - back from the Analysis tab to the Symptoms tab;
//  - entering the treatment panel for a client with 20 tests;
//  - resident memory per visit of the tables panel ("kB_per_visit", and over
//    the second half of the visits), beside the same number of visits of the
//    settings panel.
#include "BarePages.h"
#include "BenchMain.h"
#include "MainUnit.h"
#include "Ridoraku.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

double bareMs = 0;

// The events of a click handled and the page drawn, as the program's event
// loop does it, objects released with deleteLater included: processEvents
// alone leaves those, and the main window's layout releases an animation
// that way at each switch between panels of different minimum sizes.
void drawn() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times `step` in each iteration, with `between` untimed before it.
template <typename Step, typename Between>
void timeSteps(benchmark::State& state, Between between, Step step) {
    double total = 0;
    double first = -1;
    for (auto _ : state) {
        between();
        QElapsedTimer clock;
        clock.start();
        step();
        drawn();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        if (first < 0)
            first = seconds;
    }
    const double ms = total * 1000 / state.iterations();
    state.counters["ms"] = ms;
    state.counters["first_ms"] = first * 1000;
    if (bareMs > 0)
        state.counters["in_process_ratio"] = ms / bareMs;
}

std::unique_ptr<StartedProgram> started;

StartedProgram& program() {
    if (!started) {
        qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
        started = std::make_unique<StartedProgram>(QStringList{QStringLiteral("Z61")}, QList<int>{20});
        BeforeApplicationEnds([] { started.reset(); });
        Form1->resize(1020, 600);
        drawn();
    }
    return *started;
}

void BareSwitch(benchmark::State& state) {
    QStackedWidget stack;
    stack.addWidget(new QWidget);
    AddBarePages(stack);
    stack.resize(1020, 600);
    stack.show();
    drawn();
    int page = 0;
    state.counters["ms"] = 0;
    timeSteps(
        state, [&] { stack.setCurrentIndex(0), drawn(); },
        [&] {
            page = page == 1 ? 2 : 1;
            stack.setCurrentIndex(page);
        });
    bareMs = state.counters["ms"];
}

void RidorakuEnter(benchmark::State& state) {
    if (!program().started) {
        state.SkipWithError("the program did not start");
        return;
    }
    timeSteps(
        state, [] { Form1->ClientsBtnClick(), drawn(); }, [] { Form1->RidorakuBtnClick(); });
    Form1->ClientsBtnClick();
}

void RidorakuBackFromAnalysis(benchmark::State& state) {
    if (!program().started) {
        state.SkipWithError("the program did not start");
        return;
    }
    Form1->RidorakuBtnClick();
    timeSteps(
        state, [] { AnalysisTabClick(), drawn(); }, [] { sLabel8Click(); });
    Form1->ClientsBtnClick();
}

void TreatmentEnter(benchmark::State& state) {
    if (!program().started) {
        state.SkipWithError("the program did not start");
        return;
    }
    timeSteps(
        state, [] { Form1->ClientsBtnClick(), drawn(); }, [] { Form1->TreatmentBtnClick(); });
    Form1->ClientsBtnClick();
}

long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * 4;
}

// Resident memory after `visits` visits of a panel, over the visits after
// the first ten (the first ones load what stays).
template <typename Visit> void visitMemory(benchmark::State& state, Visit visit) {
    if (!program().started) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (int i = 0; i < 10; ++i)
        visit(), Form1->ClientsBtnClick(), drawn();
    const long before = residentKb();
    long halfway = before;
    int visits = 0;
    const int half = static_cast<int>(state.max_iterations / 2);
    for (auto _ : state) {
        visit();
        drawn();
        Form1->ClientsBtnClick();
        drawn();
        if (++visits == half)
            halfway = residentKb();
    }
    state.counters["kB_per_visit"] = double(residentKb() - before) / visits;
    // The embedded browser fills caches of its own over its first hundreds of
    // shows; the second half tells whether the growth goes on.
    state.counters["kB_per_visit_2nd_half"] = double(residentKb() - halfway) / std::max(1, visits - half);
}

void TablesVisitMemory(benchmark::State& state) {
    visitMemory(state, [] { Form1->TablesBtnClick(); });
}

void SettingsVisitMemory(benchmark::State& state) {
    visitMemory(state, [] { Form1->SettingsBtnClick(); });
}

BENCHMARK(BareSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(RidorakuEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(RidorakuBackFromAnalysis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(TreatmentEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(SettingsVisitMemory)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(TablesVisitMemory)->Unit(benchmark::kMillisecond)->Iterations(1200);

} // namespace
