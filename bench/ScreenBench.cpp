// What the practitioner waits for, measured from outside the program: on the
// X server (a window mapped, its pixels as the screen has them) and in /proc
// (processor time), each beside a separate minimal Qt program measured the
// same way in the same minutes (bench/BarePrograms.cpp).
//
//   screen_bench [--runs N] [--clients N]
//                [--start-ups | --pages | --view | --register] [--before DIR]
//
// times (--start-ups: only the first; --pages: only the others; --view: only
// the tick of "3D", N times, each in a program started afresh; --register:
// only the register's searches and save, RegisterBench.cpp)
//  - start-up: the process started to its main window mapped and to its last
//    repaint, for the real Tavik executable on a register of N clients
//    (default 20,000; the shared base already holds them) and for bare_window,
//    and the program's resident memory over the 5 s after;
//  - page entries: the click to the last repaint on screen, for every main
//    panel (first visit and again), beside bare_pages flipping a page of the same size at a
//    click (its first flip and the flips after it); a first visit comes once
//    per start, so each program, Tavik and bare_pages, is started N times,
//    in turn, and each first visit is set against the first flip of the same
//    turn (the median of those ratios is printed); the tables panel, which
//    shows a web page, also beside bare_web's first page of the same table;
//  - the 3D view: the tick of "3D" to the viewer's window drawn, beside
//    bare_gl started to its window drawn; then the processor time over 5 s
//    with the view open and left alone, beside bare_gl left alone, the
//    program without the view, and the view with its model turning (Space);
//  - the register (--register, N defaults to 100,000): the first search by
//    code of a client near the end right as the list opened, two seconds
//    later and the searches after it, from the Return typed to the last
//    repaint; back to that client in the whole list; Accept on its edited
//    card to the saved card and the list repainted; beside bare_pages' flip.
//    Its repaints count once the part of the window that only the outcome
//    changes has changed, as a program busy for longer than 300 ms without
//    painting would otherwise pass for done.
// A window's "last repaint" is the last change of its pixels before they stay
// the same for 300 ms; the program's status-bar clock, which the bare
// programs lack, is left out of its pixels. With --before, DIR is a program
// folder of an earlier build (its Tavik and anatomy.so, the rest as in the
// build folder): the start-ups, the ticks of "3D" and the register are timed
// for it too, run for run beside this build's. The clicks on the program's
// buttons and on "3D" and the keys typed are X input events (XTest) at the
// places the program says its controls are. Run it under a display
// (xvfb-run).
//
//   screen_bench --program-child    the started program (a client with 20
//                                   tests) that answers each line "where
//                                   NAME" on standard input with "at X Y W H",
//                                   the place of its shown control of that
//                                   name in its window, at "space" presses
//                                   Space on the 3D window, and at "grab FILE"
//                                   saves the screen as PNG
#include "MainUnit.h"
#include "RegisterBench.h"
#include "ScreenWatch.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The program's resident memory once what its start-up left running has
// ended: the largest of ten readings 0.5 s apart after it painted.
double SettledResidentMb(const Child& program) {
    double most = 0;
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(500);
        most = std::max(most, ResidentMb(program.process.processId()));
    }
    return most;
}

void StartUps(XWatch& x, int runs, int clients, const QString& before) {
    const PracticeHome practice(x, clients);
    if (!practice.ready) {
        std::printf("start-up: Tavik showed no window\n");
        return;
    }
    const QProcessEnvironment& env = practice.env;
    QList<double> mapped, painted, bareMapped, barePainted, resident, beforePainted, beforeResident;
    for (int run = 0; run < runs; ++run) {
        if (!before.isEmpty()) {
            Child program;
            program.takesQuit = false;
            if (!program.Start(x, before + QStringLiteral("/Tavik"), {}, practice.For(before + QLatin1Char('/')),
                               600, 400))
                return;
            beforePainted << Ms(program.paintedNs);
            beforeResident << SettledResidentMb(program);
            program.Stop();
            std::printf("start-up run %d, earlier build: painted %.0f ms, then resident %.1f MB\n", run + 1,
                        beforePainted.last(), beforeResident.last());
        }
        Child program;
        program.takesQuit = false;
        if (!program.Start(x, Build("Tavik"), {}, env, 600, 400))
            return;
        mapped << Ms(program.mappedNs);
        painted << Ms(program.paintedNs);
        resident << SettledResidentMb(program);
        program.Stop();
        Child bare;
        if (!bare.Start(x, Build("bench/bare_window"), {}, env, 600, 400))
            return;
        bareMapped << Ms(bare.mappedNs);
        barePainted << Ms(bare.paintedNs);
        std::printf("start-up run %d: Tavik mapped %.0f ms, painted %.0f ms, then resident %.1f MB; bare window "
                    "mapped %.0f ms, painted %.0f ms\n",
                    run + 1, mapped.last(), painted.last(), resident.last(), bareMapped.last(),
                    barePainted.last());
        std::fflush(stdout);
    }
    std::printf(
        "start-up at %d clients, median: mapped %.0f ms against bare %.0f ms (%.1fx), painted %.0f ms "
        "against bare %.0f ms (%.1fx); resident memory after start-up %.1f MB\n",
        clients, Median(mapped), Median(bareMapped), Median(mapped) / Median(bareMapped), Median(painted),
        Median(barePainted), Median(painted) / Median(barePainted), Median(resident));
    if (!before.isEmpty())
        std::printf("start-up at %d clients, earlier build, median: painted %.0f ms (%.1fx bare); resident "
                    "memory after start-up %.1f MB\n",
                    clients, Median(beforePainted), Median(beforePainted) / Median(barePainted),
                    Median(beforeResident));
}

// When (ns on the program's clock) the viewer's window was last drawn, from
// its first mapping at `mappedNs`. A window that is made afresh while it
// comes up (its first one destroyed and another mapped) is followed to the
// last one, which is the one the practitioner sees.
qint64 ViewerDrawn(XWatch& x, Child& program, xcb_window_t viewer, qint64 mappedNs) {
    while (true) {
        const qint64 last = x.LastChange(viewer, 0, mappedNs, program.clock);
        if (x.Pixels(viewer) != 0)
            return last;
        viewer = x.WaitMapped(program.process.processId(), 300, 200, program.clock, mappedNs, 20000);
        if (!viewer)
            return last;
    }
}

void PagesAndView(XWatch& x, int runs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), BuildFolder());
    const QString tablePage = BuildFolder() + QStringLiteral("TablesEnglish/CommandPoints.htm");
    const QList<std::pair<const char*, QByteArray>> panelButtons = {
        {"Ryodoraku page", "RidorakuBtn"}, {"treatment panel", "TreatmentBtn"},
        {"diseases panel", "DeseaseBtn"},  {"measurement panel", "TestBtn"},
        {"graphs panel", "GraphBtn"},      {"survey panel", "InquirerBtn"},
        {"tables panel", "TablesBtn"},     {"open points panel", "OpenPointBtn"},
        {"schedule panel", "PlanBtn"},     {"print panel", "PrintBtn"},
        {"internet panel", "InternetBtn"}, {"settings panel", "SettingsBtn"}};
    // Per start: bare_pages' first flip and the flips after it, bare_web's
    // first page (the floor of a panel that starts the web engine at its
    // first visit), then the program's first visits. Each start's visits are
    // set against the bare flip of the same minutes, so that a machine that
    // slows down or speeds up between starts moves both sides alike.
    QList<double> firstFlips, flips, firstWebPages;
    QList<QList<double>> firsts(panelButtons.size()), agains(panelButtons.size());
    // The program of the last start stays for the 3D view.
    Child program;
    for (int run = 0; run < runs; ++run) {
        if (run > 0)
            program.Stop();
        Child bare;
        if (!bare.Start(x, Build("bench/bare_pages"), {}, env, 600, 400))
            return;
        firstFlips << TimeFlip(x, bare);
        for (int i = 0; i < 2; ++i)
            flips << TimeFlip(x, bare);
        bare.Stop();
        Child web;
        if (!web.Start(x, Build("bench/bare_web"), {tablePage}, env, 600, 400))
            return;
        firstWebPages << TimeFlip(x, web);
        web.Stop();

        if (!program.Start(x, QApplication::applicationFilePath(), {QStringLiteral("--program-child")}, env,
                           600, 400)) {
            std::printf("pages: the program showed no window\n");
            return;
        }
        x.Mask(program.window, program.Where("DateLabel"));
        // A visit counts once the panel's area has changed, as a pressed
        // button drawn at once must not stand for a panel still being made.
        const QRect panels = program.Where("PanelHost");
        const QRect clients = program.Where("ClientsBtn");
        for (qsizetype i = 0; i < panelButtons.size(); ++i) {
            const QRect place = program.Where(panelButtons[i].second);
            // The tables panel shows its list at once and its first page once
            // the web engine has started, which may be more than the usual
            // quiet 300 ms later.
            const int quietMs = panelButtons[i].second == "TablesBtn" ? 1500 : 300;
            firsts[i] << TimeClickTo(x, program, place, panels, quietMs);
            TimeClickTo(x, program, clients, panels);
            agains[i] << TimeClickTo(x, program, place, panels);
            TimeClickTo(x, program, clients, panels);
        }
    }
    const double firstFlip = Median(firstFlips);
    const double flip = Median(flips);
    for (qsizetype i = 0; i < panelButtons.size(); ++i) {
        QStringList each;
        QList<double> ratios;
        for (int run = 0; run < runs; ++run) {
            ratios << firsts[i][run] / firstFlips[run];
            each << QString::number(ratios.last(), 'f', 1);
        }
        std::printf("%s: first visit, median of %d starts, %.1f ms (%.1fx the bare first page flip of the "
                    "same start, "
                    "median; each: %s), again %.1f ms (%.1fx a bare page flip); bare first page flip %.1f "
                    "ms, page flip "
                    "%.1f ms\n",
                    panelButtons[i].first, runs, Median(firsts[i]), Median(ratios),
                    qPrintable(each.join(QStringLiteral(", "))), Median(agains[i]), Median(agains[i]) / flip,
                    firstFlip, flip);
    }
    qsizetype tables = 0;
    while (panelButtons[tables].second != "TablesBtn")
        ++tables;
    std::printf("tables panel: first visit %.1f ms, %.1fx bare_web's first page of the same table, %.1f ms\n",
                Median(firsts[tables]), Median(firsts[tables]) / Median(firstWebPages),
                Median(firstWebPages));
    std::fflush(stdout);

    // The 3D view: ticked on the Ryodoraku page, its window mapped and drawn.
    const double without = CpuPercent(program.process.processId(), 5000);
    TimeClick(x, program, program.window, "RidorakuBtn");
    const qint64 sent = ClickOn(x, program, "cb3D");
    if (sent < 0) {
        std::printf("3D view: no 3D box on the Ryodoraku page\n");
        return;
    }
    qint64 mappedNs = 0;
    const xcb_window_t viewer =
        x.WaitMapped(program.process.processId(), 300, 200, program.clock, mappedNs, 20000);
    if (!viewer) {
        std::printf("3D view: no window\n");
        return;
    }
    const double viewShown = Ms(ViewerDrawn(x, program, viewer, mappedNs) - sent);
    QThread::msleep(1000);
    const double open = CpuPercent(program.process.processId(), 5000);

    Child gl;
    if (!gl.Start(x, Build("bench/bare_gl"), {}, env, 300, 200))
        return;
    QThread::msleep(1000);
    const double glIdle = CpuPercent(gl.process.processId(), 5000);
    // The model turning, as it did by itself before: what an open view cost.
    program.Send("space");
    QThread::msleep(1000);
    const double turning = CpuPercent(program.process.processId(), 5000);
    program.Send("space");
    std::printf("3D view: tick to drawn %.0f ms, bare GL window started to drawn %.0f ms (%.1fx)\n",
                viewShown, Ms(gl.paintedNs), viewShown / std::max(1.0, Ms(gl.paintedNs)));
    std::printf(
        "processor over 5 s, left alone: with the 3D view open %.1f %% of a core, without it %.1f %%, "
        "bare GL window %.1f %%; with the model turning (Space) %.1f %%\n",
        open, without, glIdle, turning);
}

// The tick of "3D" on the Ryodoraku page of a program started afresh from
// the program folder `folder`, to the viewer's window drawn, in ms; -1 when
// it showed none.
double TickTo3D(XWatch& x, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), folder);
    Child program;
    if (!program.Start(x, QApplication::applicationFilePath(), {QStringLiteral("--program-child")}, env, 600,
                       400))
        return -1;
    TimeClick(x, program, program.window, "RidorakuBtn");
    const qint64 sent = ClickOn(x, program, "cb3D");
    if (sent < 0)
        return -1;
    qint64 mappedNs = 0;
    const xcb_window_t viewer =
        x.WaitMapped(program.process.processId(), 300, 200, program.clock, mappedNs, 20000);
    return viewer ? Ms(ViewerDrawn(x, program, viewer, mappedNs) - sent) : -1;
}

void Views(XWatch& x, int runs, const QString& before) {
    QList<double> ticks, earlier, bare;
    for (int run = 0; run < runs; ++run) {
        ticks << TickTo3D(x, BuildFolder());
        if (!before.isEmpty())
            earlier << TickTo3D(x, before + QLatin1Char('/'));
        Child gl;
        if (!gl.Start(x, Build("bench/bare_gl"), {}, QProcessEnvironment::systemEnvironment(), 300, 200))
            return;
        bare << Ms(gl.paintedNs);
        std::printf("3D run %d: tick to drawn %.0f ms", run + 1, ticks.last());
        if (!before.isEmpty())
            std::printf(", earlier build %.0f ms", earlier.last());
        std::printf(", bare GL window started to drawn %.0f ms\n", bare.last());
        std::fflush(stdout);
    }
    std::printf("3D view, median: tick to drawn %.0f ms, bare GL window started to drawn %.0f ms (%.2fx)\n",
                Median(ticks), Median(bare), Median(ticks) / Median(bare));
    if (!before.isEmpty())
        std::printf("3D view, earlier build, median: tick to drawn %.0f ms (%.2fx bare)\n", Median(earlier),
                    Median(earlier) / Median(bare));
}

// The started program, driven by lines on standard input.
int ProgramChild() {
    // The bench names the program folder of the build it times.
    if (qEnvironmentVariableIsEmpty("TAVIK_PROGRAM_DIR"))
        qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
    StartedProgram program({QStringLiteral("Z61")}, {20});
    if (!program.started)
        return 1;
    Form1->resize(1020, 600);
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, qApp, [] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        for (const QByteArray& line : QByteArray(buffer, int(n)).split('\n')) {
            if (line.startsWith("quit")) {
                QApplication::quit();
            } else if (line.startsWith("where ")) {
                const QString name = QString::fromLatin1(line.mid(6).trimmed());
                QRect place;
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == name && w->isVisible() && w->window() == Form1)
                        place = QRect(w->mapTo(Form1, QPoint(0, 0)), w->size());
                std::printf("at %d %d %d %d\n", place.x(), place.y(), place.width(), place.height());
                std::fflush(stdout);
            } else if (line.startsWith("space")) {
                // Space on the 3D window, as the user presses it.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->windowTitle() == QLatin1String("3D") && w->isVisible())
                        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space,
                                                                     Qt::NoModifier, QStringLiteral(" ")));
            } else if (line.startsWith("grab ")) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString::fromLocal8Bit(line.mid(5).trimmed()));
            }
        }
    });
    QApplication::exec();
    Form1->close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--program-child")))
        return ProgramChild();
    const auto option = [&](const QString& name, int def) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : def;
    };
    XWatch x;
    if (!x.Ok()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int runs = option(QStringLiteral("--runs"), 7);
    const int at = args.indexOf(QStringLiteral("--before"));
    const QString before = at >= 0 && at + 1 < args.size() ? QDir(args[at + 1]).absolutePath() : QString();
    if (args.contains(QStringLiteral("--view"))) {
        Views(x, runs, before);
        return 0;
    }
    if (args.contains(QStringLiteral("--register"))) {
        RegisterRuns(x, runs, option(QStringLiteral("--clients"), 100000), before);
        return 0;
    }
    if (!args.contains(QStringLiteral("--pages")))
        StartUps(x, runs, option(QStringLiteral("--clients"), 20000), before);
    if (!args.contains(QStringLiteral("--start-ups")))
        PagesAndView(x, runs);
    return 0;
}
