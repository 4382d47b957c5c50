// Measures the time from the start of the program's process to its main
// window on screen, on a database of many clients.
//
//   startup_bench [--runs N] [--clients N]   runs N child processes, prints
//                                            each time and the median
//   startup_bench --child [--grab FILE]      one start-up (what is timed); with
//                                            --grab the window is saved as PNG
//
// The children start the real program's forms in a temporary home folder
// whose BASE.fdb holds the clients. Run it under a display (xvfb-run).
#include "Application.h"
#include "Database.h"
#include "MainUnit.h"
#include "StartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

int childStartUp(const QString& grabFile) {
    CreateForms();
    const bool shown = ShowMainForm();
    if (shown) {
        while (!Form1->windowHandle() || !Form1->windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::processEvents();
        std::printf("shown\n");
        std::fflush(stdout);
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

QString fillDatabase(const QString& home, int clients) {
    const QString folder = home + QStringLiteral("/Quorvane/Z6/");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("BASE.fdb");
    if (!QFile::copy(QStringLiteral(TAVIK_BUILD_DIR "/Z6/BASE.fdb"), path))
        return QStringLiteral("cannot copy the seed database");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    db.Sql().transaction();
    QSqlQuery q(db.Sql());
    q.prepare(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, CITY, DATECREATE) "
                             "VALUES (?, ?, ?, ?, CURRENT_DATE)"));
    for (int i = 0; i < clients; ++i) {
        q.addBindValue(QStringLiteral("Z6%1").arg(i));
        q.addBindValue(QStringLiteral("Name%1").arg(i % 997));
        q.addBindValue(QStringLiteral("Surname%1").arg(i));
        q.addBindValue(QStringLiteral("City%1").arg(i % 53));
        if (!q.exec())
            return q.lastError().text();
    }
    db.Sql().commit();
    db.Close();
    return QString();
}

} // namespace

int main(int argc, char** argv) {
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
        return childStartUp(option(QStringLiteral("--grab"), QString()));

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
    const QString error = fillDatabase(home.path(), clients);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    QList<qint64> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QApplication::applicationFilePath(), {QStringLiteral("--child")});
        while (!child.canReadLine() && child.state() != QProcess::NotRunning)
            child.waitForReadyRead(100);
        const qint64 ms = clock.elapsed();
        const bool shown = child.readLine().startsWith("shown");
        child.waitForFinished(30000);
        if (!shown) {
            std::fprintf(stderr, "run %d: the main window was not shown\n%s", run + 1,
                         child.readAllStandardError().constData());
            return 1;
        }
        times << ms;
        std::printf("run %d: %lld ms\n", run + 1, static_cast<long long>(ms));
    }
    std::sort(times.begin(), times.end());
    std::printf("clients: %d, runs: %d, median start-up to shown window: %lld ms\n", clients, runs,
                static_cast<long long>(times[times.size() / 2]));
    return 0;
}
