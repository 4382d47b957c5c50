// Measures the time from the start of the program's process to its main
// window on screen, on a database of many clients.
//
//   startup_bench [--runs N] [--clients N] [--photos] [--shared same|empty|none|new]
//                                            runs N child processes, prints each
//                                            time, the median and its ratio to a
//                                            bare Qt window started the same way
//   startup_bench --child [--grab FILE]      one start-up (what is timed), then
//                                            the first visit of every panel; with
//                                            --grab the window is saved as PNG
//
// The reference is bench/bare_window, a separate minimal Qt program that says
// "shown" once its window is exposed, timed the same way. The times here are
// to the window exposed as each process sees it; screen_bench times the same
// start-ups from outside, to the window's pixels on the X server.
// The children start the real program's forms in a temporary home folder
// whose BASE.fdb holds the clients with ten tests each (with --photos the
// first 500, those the list shows first, carry a 100 KB photo).
// The shared client base holds the same clients and was pulled once before
// ("same"), is a fresh, empty one at every run ("empty": the first start
// that fills it), or is missing with no seed to make it ("none"). With "new"
// every run is a new seat: a database that never synchronised with a shared
// base that already holds the same clients, side by side with a normal
// start of the same database right after it (ratio new seat / normal start).
// Each child also reports the steps of its start-up and its resident memory.
// Every run also starts the program on its files left by a crash (no clean
// close recorded, so both files get the full page check before the engine
// opens them), and, as root, both kinds again with the page cache dropped
// first, as after a reboot (elsewhere it says it cannot and measures warm
// only). Last it times the page check itself, warm and cold, and gives what
// it adds to a start: the normal start (the files as the program closed
// them) less its wait for the page check is the start without the check.
// Run it under a display (xvfb-run).
#include "Application.h"
#include "BenchDatabase.h"
#include "CleanCloseRecord.h"
#include "DatabasePages.h"
#include "MainUnit.h"
#include "StartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Resident memory now and at its peak, in MB.
QString memory() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    QString rss, peak;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            rss = QString::number(line.mid(6).trimmed().split(' ').front().toLongLong() / 1024);
        if (line.startsWith("VmHWM:"))
            peak = QString::number(line.mid(6).trimmed().split(' ').front().toLongLong() / 1024);
    }
    return QStringLiteral("rss %1 MB, peak %2 MB").arg(rss, peak);
}

void waitExposed(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
}

// Each panel's first visit from the clients panel: click to drawn (the panel
// built, given the language and its lists, shown and the window painted), and
// click to settled (what the panel left for after its first paint has run
// too, such as a browser that starts only once the panel is on screen).
QString firstVisits() {
    QStringList times;
    const QList<QToolButton*> buttons = Form1->PanelButtons();
    for (QToolButton* button : buttons.mid(1)) {
        QElapsedTimer clock;
        clock.start();
        button->click();
        QCoreApplication::sendPostedEvents();
        Form1->repaint();
        const qint64 drawn = clock.elapsed();
        QApplication::processEvents();
        QApplication::processEvents();
        times << QStringLiteral("%1 %2 ms (drawn %3 ms)").arg(button->text()).arg(clock.elapsed()).arg(drawn);
        buttons.front()->click();
        QApplication::processEvents();
    }
    return times.join(QStringLiteral(", "));
}

int childStartUp(const QString& grabFile, const QElapsedTimer& sinceMain) {
    const qint64 atMain = sinceMain.elapsed();
    CreateForms();
    const qint64 formsMade = sinceMain.elapsed();
    const bool shown = ShowMainForm();
    const qint64 formShown = sinceMain.elapsed();
    if (shown) {
        waitExposed(Form1);
        const qint64 exposed = sinceMain.elapsed();
        std::printf("shown\n");
        std::printf("steps: application %lld ms, forms %lld ms, FormShow %lld ms, on screen %lld ms, "
                    "waited for the page check %.1f ms; %s\n",
                    static_cast<long long>(atMain), static_cast<long long>(formsMade - atMain),
                    static_cast<long long>(formShown - formsMade),
                    static_cast<long long>(exposed - formShown), double(WaitedForPageChecksNs()) / 1e6,
                    qPrintable(memory()));
        std::fflush(stdout);
        std::printf("first visits: %s\n", qPrintable(firstVisits()));
        if (!grabFile.isEmpty()) {
            // The clock in the status bar shows after its first tick.
            QElapsedTimer tick;
            tick.start();
            while (tick.elapsed() < 1200)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            Form1->grab().save(grabFile);
        }
        Form1->close();
    }
    DestroyForms();
    return shown ? 0 : 1;
}

// The practice's database, ten tests per client, in the profile's folder.
QString fillDatabase(const QString& home, int clients, bool photos) {
    const QString folder = home + QStringLiteral("/Quorvane/Z6/");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("BASE.fdb");
    try {
        if (!QFile::copy(KeptPracticeDatabase(clients, photos), path))
            return QStringLiteral("cannot copy the practice database");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QString();
}

// Empties the page cache, as a reboot does; false where this process may
// not (not root, or a container that keeps /proc/sys read-only).
bool dropPageCache() {
    ::sync();
    const int drop = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    const bool dropped = drop >= 0 && ::write(drop, "3\n", 2) == 2;
    if (drop >= 0)
        ::close(drop);
    return dropped;
}

double medianOf(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("TAVIK_PROGRAM_DIR"))
        qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR "/");
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavik"));
    const QStringList args = QApplication::arguments();
    const auto option = [&](const QString& name, const QString& def) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
    };
    if (args.contains(QStringLiteral("--child")))
        return childStartUp(option(QStringLiteral("--grab"), QString()), sinceMain);

    const int runs = option(QStringLiteral("--runs"), QStringLiteral("7")).toInt();
    const int clients = option(QStringLiteral("--clients"), QStringLiteral("20000")).toInt();
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), home.filePath(QStringLiteral("fb-lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), home.filePath(QStringLiteral("fb-tmp")));
    for (const char* var : {"FIREBIRD_LOCK", "FIREBIRD_TMP"}) {
        QDir().mkpath(env.value(QLatin1String(var)));
        qputenv(var, env.value(QLatin1String(var)).toLocal8Bit());
    }
    const bool photos = args.contains(QStringLiteral("--photos"));
    const QString shared = option(QStringLiteral("--shared"), QStringLiteral("same"));
    const QString error = fillDatabase(home.path(), clients, photos);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString uniformFolder = home.filePath(QStringLiteral("Quorvane/Uniform Base"));
    const QString uniform = uniformFolder + QStringLiteral("/Uniform.fdb");
    QString seed = QStringLiteral(TAVIK_BUILD_DIR "/defUniformDB/Uniform.fdb");
    if (shared == QLatin1String("none")) {
        // No shared base and a program folder without its seed.
        const QString program = home.filePath(QStringLiteral("program"));
        QDir().mkpath(program);
        for (const QString& item :
             QDir(QStringLiteral(TAVIK_BUILD_DIR)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
            if (item != QLatin1String("defUniformDB"))
                QFile::link(QStringLiteral(TAVIK_BUILD_DIR "/") + item, program + QLatin1Char('/') + item);
        env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), program + QLatin1Char('/'));
    }
    const auto freshSharedBase = [&] {
        QDir().mkpath(uniformFolder);
        QFile::remove(uniform);
        QFile::copy(seed, uniform);
        QFile::setPermissions(uniform, QFile::permissions(uniform) | QFileDevice::WriteOwner);
    };

    const auto timeChild = [&](const QStringList& arguments, QString* steps,
                               const QString& program = QApplication::applicationFilePath()) -> qint64 {
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(program, arguments);
        // The bare window ends at the end of its input, once shown.
        child.closeWriteChannel();
        while (!child.canReadLine() && child.state() != QProcess::NotRunning)
            child.waitForReadyRead(100);
        const qint64 ms = clock.elapsed();
        const bool shown = child.readLine().startsWith("shown");
        child.waitForFinished(120000);
        if (steps)
            *steps = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        if (!shown) {
            std::fprintf(stderr, "the window was not shown\n%s", child.readAllStandardError().constData());
            return -1;
        }
        return ms;
    };

    const QString filled = home.filePath(QStringLiteral("filled-Uniform.fdb"));
    if (shared == QLatin1String("same") || shared == QLatin1String("new")) {
        // One start fills the new shared base; the timed ones pull it unchanged.
        freshSharedBase();
        if (timeChild({QStringLiteral("--child")}, nullptr) < 0)
            return 1;
        QFile::copy(uniform, filled);
    }
    const bool newSeat = shared == QLatin1String("new");
    QList<qint64> times, bare, normal;
    QList<double> waited;
    // Besides the normal start (warm, on the files as the last start closed
    // them): the start on files left by a crash, and both from a cold cache.
    struct Kind {
        const char* name;
        bool cold, crashLeft;
        QList<double> ms, waited;
    };
    Kind kinds[] = {{"warm, files left by a crash", false, true, {}, {}},
                    {"cold", true, false, {}, {}},
                    {"cold, files left by a crash", true, true, {}, {}}};
    const bool cold = dropPageCache();
    if (!cold)
        std::printf("the page cache cannot be dropped here (it takes root): warm start-ups only\n");
    const QString record = home.filePath(QStringLiteral("Quorvane/Z6/")) + QLatin1String(CleanCloseRecordName);
    static const QRegularExpression waitedAt(QStringLiteral("waited for the page check ([0-9.]+) ms"));
    for (int run = 0; run < runs; ++run) {
        if (shared == QLatin1String("empty"))
            freshSharedBase();
        if (newSeat) {
            // The practice's database as it was, never synchronised, and the
            // shared base that holds its clients.
            QFile::remove(uniform);
            QFile::copy(filled, uniform);
            const QString base = home.filePath(QStringLiteral("Quorvane/Z6/BASE.fdb"));
            QFile::remove(base);
            const QString error = fillDatabase(home.path(), clients, photos);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
        }
        QString steps;
        const qint64 ms = timeChild({QStringLiteral("--child")}, &steps);
        if (newSeat) {
            QString normalSteps;
            const qint64 again = timeChild({QStringLiteral("--child")}, &normalSteps);
            if (again < 0)
                return 1;
            normal << again;
            std::printf("run %d: normal start of the same database %lld ms; %s\n", run + 1,
                        static_cast<long long>(again), qPrintable(normalSteps));
        }
        QString bareSteps;
        const qint64 reference =
            timeChild({}, &bareSteps, QStringLiteral(TAVIK_BUILD_DIR "/bench/bare_window"));
        if (ms < 0 || reference < 0)
            return 1;
        times << ms;
        waited << waitedAt.match(steps).captured(1).toDouble();
        bare << reference;
        std::printf("run %d: %lld ms (bare window %lld ms; %s); %s\n", run + 1, static_cast<long long>(ms),
                    static_cast<long long>(reference), qPrintable(bareSteps), qPrintable(steps));
        for (Kind& kind : kinds) {
            if (kind.cold && !cold)
                continue;
            // A crash leaves no clean close recorded.
            if (kind.crashLeft)
                QFile::remove(record);
            if (kind.cold)
                dropPageCache();
            QString kindSteps;
            const qint64 kindMs = timeChild({QStringLiteral("--child")}, &kindSteps);
            if (kindMs < 0)
                return 1;
            kind.ms << double(kindMs);
            kind.waited << waitedAt.match(kindSteps).captured(1).toDouble();
            std::printf("run %d, %s: %lld ms, waited for the page check %.1f ms\n", run + 1, kind.name,
                        static_cast<long long>(kindMs), kind.waited.back());
        }
        std::fflush(stdout);
    }
    std::sort(times.begin(), times.end());
    std::sort(bare.begin(), bare.end());
    const qint64 median = times[times.size() / 2];
    const qint64 reference = std::max<qint64>(1, bare[bare.size() / 2]);
    std::printf("clients: %d%s, shared base: %s, runs: %d, median start-up to shown window: %lld ms, "
                "bare window: %lld ms, ratio %.1fx\n",
                clients, photos ? " with 100 KB photos" : "", qPrintable(shared), runs,
                static_cast<long long>(median), static_cast<long long>(reference),
                double(median) / double(reference));
    // The page check each file gets before the engine opens it, on the files
    // as the start-ups left them (read from the cache, as at a start-up that
    // follows another).
    const auto checkTime = [](const QString& file, bool fromDisk = false) {
        QList<double> ms;
        for (int i = 0; i < 5; ++i) {
            if (fromDisk)
                dropPageCache();
            QElapsedTimer clock;
            clock.start();
            if (FindDatabaseFileFault(file).kind != FileFault::None)
                std::fprintf(stderr, "%s: the page check finds a fault\n", qPrintable(file));
            ms << double(clock.nsecsElapsed()) / 1e6;
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    const QString base = home.filePath(QStringLiteral("Quorvane/Z6/BASE.fdb"));
    const double baseCheck = checkTime(base);
    const double uniformCheck = QFile::exists(uniform) ? checkTime(uniform) : 0.0;
    std::printf("page check before opening: BASE.fdb %.1f ms (%lld MB), Uniform.fdb %.1f ms (%lld MB); "
                "together %.1f%% of the median start-up\n",
                baseCheck, static_cast<long long>(QFile(base).size() >> 20), uniformCheck,
                static_cast<long long>(QFile(uniform).size() >> 20),
                100.0 * (baseCheck + uniformCheck) / double(std::max<qint64>(1, median)));
    if (cold)
        std::printf("the same from the disk (the page cache dropped): BASE.fdb %.1f ms, Uniform.fdb %.1f ms\n",
                    checkTime(base, true), QFile::exists(uniform) ? checkTime(uniform, true) : 0.0);
    // BASE.fdb's check runs while the window is built; the openings wait
    // only for what is left of it then, Uniform.fdb's whole check, or, on
    // files the program closed cleanly, for reading that record alone.
    // Without the check a start would take the normal start less that wait;
    // on files left by a crash the full check runs.
    const auto cost = [](const char* cache, double start, double wait, const Kind& crashed) {
        const double without = std::max(1.0, start - wait);
        std::printf("%s: start-up median %.0f ms, of it waiting for the page check %.1f ms (+%.1f%% over %.0f ms "
                    "without the check); on files left by a crash %.0f ms, waiting %.1f ms (+%.1f%%)\n",
                    cache, start, wait, 100.0 * wait / without, without, medianOf(crashed.ms),
                    medianOf(crashed.waited), 100.0 * (medianOf(crashed.ms) - without) / without);
    };
    cost("warm", double(median), medianOf(waited), kinds[0]);
    if (cold)
        cost("cold", medianOf(kinds[1].ms), medianOf(kinds[1].waited), kinds[2]);
    if (newSeat) {
        std::sort(normal.begin(), normal.end());
        const qint64 start = std::max<qint64>(1, normal[normal.size() / 2]);
        std::printf("new seat: median %lld ms, normal start: median %lld ms, ratio %.1fx\n",
                    static_cast<long long>(median), static_cast<long long>(start),
                    double(median) / double(start));
    }
    return 0;
}
