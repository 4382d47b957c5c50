// What the practitioner waits for, measured from outside the program: on the
// X server (a window mapped, its pixels as the screen has them) and in /proc
// (processor time), each beside a separate minimal Qt program measured the
// same way in the same minutes (bench/BarePrograms.cpp).
//
//   screen_bench [--runs N] [--clients N] [--start-ups | --pages | --view]
//                [--before DIR]
//
// times (--start-ups: only the first; --pages: only the others; --view: only
// the tick of "3D", N times, each in a program started afresh)
//  - start-up: the process started to its main window mapped and to its last
//    repaint, for the real Tavik executable on a register of N clients
//    (default 20,000; the shared base already holds them) and for bare_window,
//    and the program's resident memory over the 5 s after;
//  - page entries: the click to the last repaint on screen, for every main
//    panel (first visit and again), beside bare_pages flipping a page of the same size at a
//    click (its first flip and the flips after it);
//  - the 3D view: the tick of "3D" to the viewer's window drawn, beside
//    bare_gl started to its window drawn; then the processor time over 5 s
//    with the view open and left alone, beside bare_gl left alone, the
//    program without the view, and the view with its model turning (Space).
// A window's "last repaint" is the last change of its pixels before they stay
// the same for 300 ms; the program's status-bar clock, which the bare
// programs lack, is left out of its pixels. With --before, DIR is a program
// folder of an earlier build (its Tavik and anatomy.so, the rest as in the
// build folder): the start-ups and the ticks of "3D" are timed for it too,
// run for run beside this build's. The clicks on the program's
// buttons and on "3D" are X input events (XTest) at the places the program
// says its controls are. Run it under a display (xvfb-run).
//
//   screen_bench --program-child    the started program (a client with 20
//                                   tests) that answers each line "where
//                                   NAME" on standard input with "at X Y W H",
//                                   the place of its shown control of that
//                                   name in its window, at "space" presses
//                                   Space on the 3D window, and at "grab FILE"
//                                   saves the screen as PNG
#include "BarePages.h"
#include "BenchDatabase.h"
#include "MainUnit.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// --- the X server's side ---------------------------------------------------

class XWatch {
public:
    XWatch() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (; screen > 0; --screen)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        if (auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr)) {
            pidAtom_ = r->atom;
            free(r);
        }
        xcb_flush(c_);
    }
    ~XWatch() { xcb_disconnect(c_); }
    bool Ok() const { return root_ != 0; }

    // The next window of process `pid` mapped with at least `minWidth` x
    // `minHeight` pixels, and when (ns on `clock`); 0 after `timeoutMs`.
    xcb_window_t WaitMapped(qint64 pid, int minWidth, int minHeight, const QElapsedTimer& clock, qint64& atNs,
                            int timeoutMs = 120000) {
        const qint64 end = clock.nsecsElapsed() + qint64(timeoutMs) * 1000000;
        while (clock.nsecsElapsed() < end) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (!e) {
                usleep(200);
                continue;
            }
            const qint64 at = clock.nsecsElapsed();
            xcb_window_t w = 0;
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
                w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            free(e);
            if (w && PidOf(w) == pid && Large(w, minWidth, minHeight)) {
                atNs = at;
                return w;
            }
        }
        return 0;
    }

    // Leaves `area` (window coordinates) of window `w` out of its pixels.
    void Mask(xcb_window_t w, const QRect& area) { masked_ = {w, area}; }

    // Presses and releases the first button at `x`, `y` of window `w`, as
    // the practitioner's mouse does.
    void Click(xcb_window_t w, int x, int y) {
        auto* at = xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, x, y), nullptr);
        if (!at)
            return;
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(at);
        xcb_flush(c_);
    }

    // A hash of the window's pixels as the screen shows them; 0 when gone.
    quint64 Pixels(xcb_window_t w) {
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!g)
            return 0;
        const uint16_t width = g->width, height = g->height;
        free(g);
        auto* image = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
        if (!image)
            return 0;
        uint8_t* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        if (masked_.first == w && height > 0 && width > 0) {
            const int stride = length / height;
            const int bytes = stride / width;
            const QRect area = masked_.second.intersected(QRect(0, 0, width, height));
            for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y)
                std::memset(data + y * stride + area.left() * bytes, 0, std::size_t(area.width()) * bytes);
        }
        quint64 h = 1469598103934665603ull;
        for (int i = 0; i + 8 <= length; i += 8) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            h = (h ^ word) * 1099511628211ull;
        }
        free(image);
        return h | 1;
    }

    // When (ns on `clock`) the window's pixels last changed from `before`
    // and then stayed the same for `quietMs`; `since` if they did not change
    // within `timeoutMs`.
    qint64 LastChange(xcb_window_t w, quint64 before, qint64 since, const QElapsedTimer& clock,
                      int quietMs = 300, int timeoutMs = 20000) {
        quint64 last = before;
        qint64 changed = -1;
        while (true) {
            const quint64 now = Pixels(w);
            const qint64 at = clock.nsecsElapsed();
            if (now != last) {
                last = now;
                changed = at;
            }
            if (changed >= 0 && at - changed > qint64(quietMs) * 1000000)
                return changed;
            if (at - since > qint64(timeoutMs) * 1000000)
                return changed >= 0 ? changed : since;
            usleep(1000);
        }
    }

private:
    qint64 PidOf(xcb_window_t w) {
        auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                                         nullptr);
        qint64 pid = -1;
        if (r && xcb_get_property_value_length(r) == 4)
            pid = *static_cast<const uint32_t*>(xcb_get_property_value(r));
        free(r);
        return pid;
    }
    bool Large(xcb_window_t w, int minWidth, int minHeight) {
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        const bool large = g && g->width >= minWidth && g->height >= minHeight;
        free(g);
        return large;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    std::pair<xcb_window_t, QRect> masked_{0, QRect()};
};

// --- /proc -------------------------------------------------------------------

// Processor time of process `pid`, all its threads, in clock ticks.
qint64 CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis: utime and stime are 14 and 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Resident memory of process `pid`, in MB.
double ResidentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

// Percent of one core that `pid` used over `ms`.
double CpuPercent(qint64 pid, int ms) {
    const qint64 before = CpuTicks(pid);
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(ms);
    const qint64 after = CpuTicks(pid);
    return 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / (clock.nsecsElapsed() / 1e9);
}

// --- the programs ------------------------------------------------------------

struct Child {
    QProcess process;
    QElapsedTimer clock; // from the start
    xcb_window_t window = 0;
    qint64 mappedNs = 0;
    qint64 paintedNs = 0;

    // Starts `program` and waits for its first window of at least the size
    // given to be mapped and drawn.
    bool Start(XWatch& x, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& env, int minWidth, int minHeight, int timeoutMs = 120000) {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clock.start();
        process.start(program, arguments);
        if (!process.waitForStarted())
            return false;
        window = x.WaitMapped(process.processId(), minWidth, minHeight, clock, mappedNs, timeoutMs);
        if (!window)
            return false;
        paintedNs = x.LastChange(window, 0, mappedNs, clock);
        return true;
    }
    // Where the program's shown control `name` is in its window; empty
    // when it has none.
    QRect Where(const QByteArray& name) {
        Send("where " + name);
        while (true) {
            while (!process.canReadLine())
                if (!process.waitForReadyRead(20000))
                    return QRect();
            // Other lines the program writes are passed over.
            const QList<QByteArray> words = process.readLine().trimmed().split(' ');
            if (words.size() == 5 && words[0] == "at")
                return QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
        }
    }
    // Sends a line; the time of its sending (ns on `clock`).
    qint64 Send(const QByteArray& line) {
        const qint64 at = clock.nsecsElapsed();
        process.write(line + '\n');
        process.waitForBytesWritten();
        return at;
    }
    // The bench's own children end at "quit"; Tavik at a termination
    // signal, which closes its window without questions.
    void Stop() {
        if (!takesQuit)
            ::kill(pid_t(process.processId()), SIGTERM);
        process.write("quit\n");
        process.waitForBytesWritten();
        if (!process.waitForFinished(20000))
            process.kill();
    }
    bool takesQuit = true;
    ~Child() {
        if (process.state() != QProcess::NotRunning)
            Stop();
    }
};

double Ms(qint64 ns) {
    return double(ns) / 1e6;
}

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString Build(const char* file) {
    return QStringLiteral(TAVIK_BUILD_DIR "/") + QLatin1String(file);
}

// The X click on bare_pages' flip button to the last repaint, in ms.
double TimeFlip(XWatch& x, Child& bare) {
    const quint64 before = x.Pixels(bare.window);
    const qint64 clicked = bare.clock.nsecsElapsed();
    x.Click(bare.window, FlipButton.center().x(), FlipButton.center().y());
    return Ms(x.LastChange(bare.window, before, clicked, bare.clock) - clicked);
}

// The X click on the program's control `name` to the last repaint of
// `window`, in ms; -1 when the program shows no such control.
double TimeClick(XWatch& x, Child& child, xcb_window_t window, const QByteArray& name) {
    const QRect place = child.Where(name);
    if (place.isEmpty())
        return -1;
    const quint64 before = x.Pixels(window);
    const qint64 clicked = child.clock.nsecsElapsed();
    x.Click(child.window, place.center().x(), place.center().y());
    return Ms(x.LastChange(window, before, clicked, child.clock) - clicked);
}

// The X click on the program's control `name`; when it was made (ns on the
// child's clock), -1 when the program shows no such control.
qint64 ClickOn(XWatch& x, Child& child, const QByteArray& name) {
    const QRect place = child.Where(name);
    if (place.isEmpty())
        return -1;
    const qint64 clicked = child.clock.nsecsElapsed();
    x.Click(child.window, place.center().x(), place.center().y());
    return clicked;
}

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

QString BuildFolder() {
    return QStringLiteral(TAVIK_BUILD_DIR "/");
}

void StartUps(XWatch& x, int runs, int clients, const QString& before) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Quorvane/Z6"));
    QDir().mkpath(folder);
    QFile::copy(KeptPracticeDatabase(clients, false), folder + QStringLiteral("/BASE.fdb"));
    QFile::setPermissions(folder + QStringLiteral("/BASE.fdb"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), BuildFolder());
    for (const char* var : {"FIREBIRD_LOCK", "FIREBIRD_TMP"}) {
        const QString dir = home.filePath(QLatin1String(var));
        QDir().mkpath(dir);
        env.insert(QLatin1String(var), dir);
    }
    {
        // The first start fills the new shared base; the timed ones find it
        // holding the same clients. At a hundred thousand clients on a busy
        // machine that takes minutes.
        Child first;
        first.takesQuit = false;
        if (!first.Start(x, Build("Tavik"), {}, env, 600, 400, 900000)) {
            std::printf("start-up: Tavik showed no window\n");
            return;
        }
    }
    QList<double> mapped, painted, bareMapped, barePainted, resident, beforePainted, beforeResident;
    for (int run = 0; run < runs; ++run) {
        if (!before.isEmpty()) {
            QProcessEnvironment earlier = env;
            earlier.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), before + QLatin1Char('/'));
            Child program;
            program.takesQuit = false;
            if (!program.Start(x, before + QStringLiteral("/Tavik"), {}, earlier, 600, 400))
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

void PagesAndView(XWatch& x, int runs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), BuildFolder());
    Child bare;
    if (!bare.Start(x, Build("bench/bare_pages"), {}, env, 600, 400))
        return;
    // Its first flip, as the program's first visits, and the flips after it.
    const double firstFlip = TimeFlip(x, bare);
    QList<double> flips;
    for (int i = 0; i < runs * 2; ++i)
        flips << TimeFlip(x, bare);
    const double flip = Median(flips);
    bare.Stop();

    Child program;
    if (!program.Start(x, QApplication::applicationFilePath(), {QStringLiteral("--program-child")}, env, 600,
                       400)) {
        std::printf("pages: the program showed no window\n");
        return;
    }
    x.Mask(program.window, program.Where("DateLabel"));
    const auto visits = [&](const char* name, const QByteArray& button) {
        const double first = TimeClick(x, program, program.window, button);
        TimeClick(x, program, program.window, "ClientsBtn");
        QList<double> again;
        for (int i = 0; i < runs; ++i) {
            again << TimeClick(x, program, program.window, button);
            TimeClick(x, program, program.window, "ClientsBtn");
        }
        std::printf("%s: first visit %.1f ms (%.1fx the bare first page flip), again %.1f ms (%.1fx a bare "
                    "page flip); bare first page flip %.1f ms, page flip %.1f ms\n",
                    name, first, first / firstFlip, Median(again), Median(again) / flip, firstFlip, flip);
        std::fflush(stdout);
    };
    visits("Ryodoraku page", "RidorakuBtn");
    visits("treatment panel", "TreatmentBtn");
    visits("diseases panel", "DeseaseBtn");
    visits("measurement panel", "TestBtn");
    visits("graphs panel", "GraphBtn");
    visits("survey panel", "InquirerBtn");
    visits("tables panel", "TablesBtn");
    visits("open points panel", "OpenPointBtn");
    visits("schedule panel", "PlanBtn");
    visits("print panel", "PrintBtn");
    visits("internet panel", "InternetBtn");
    visits("settings panel", "SettingsBtn");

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
    const double viewShown = Ms(x.LastChange(viewer, 0, mappedNs, program.clock) - sent);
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
    return viewer ? Ms(x.LastChange(viewer, 0, mappedNs, program.clock) - sent) : -1;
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
    if (!args.contains(QStringLiteral("--pages")))
        StartUps(x, runs, option(QStringLiteral("--clients"), 20000), before);
    if (!args.contains(QStringLiteral("--start-ups")))
        PagesAndView(x, runs);
    return 0;
}
