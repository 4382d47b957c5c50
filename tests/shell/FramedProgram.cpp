// The program started on whatever display $DISPLAY names, for tests that
// look at it from outside through that display's window manager.
//
//   framed_program [LANGUAGE]
//
// starts in a fresh home with LANGUAGE chosen (default English), on a
// database with one client that has a test, and answers each line on
// standard input with one line:
//   window         -> "window ID X Y W H SHOWN": the main window's X id,
//                     the place of its frame as the program sees it, and
//                     "exposed" once the window system has put it on screen
//                     (the program's own fit to the screen follows that),
//                     else "unexposed"
//   maximise       -> "ok" once the window is maximised
//   panel NAME     -> "ok" once the panel shows: Clients, Frequency (the
//                     treatment panel's frequency page) or Tables
//   grab FILE      -> "ok" once the whole screen, frames included, is saved
//                     as PNG
//   quit           -> ends the program
#include "MainUnit.h"
#include "StartUp.h"
#include "StartedProgram.h"
#include "TreatmentPanel.h"
#include "UserDataFolder.h"

#include "Application.h"
#include "Database.h"
#include "IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QToolButton>
#include <QWindow>
#include <cstdio>

namespace {

bool fillDatabase(const QString& path) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    QSqlQuery q(db.Sql());
    QStringList values;
    // Values round 50 that give each point a deviation.
    for (int i = 0; i < 24; ++i)
        values << QString::number(40 + (i * 7) % 21);
    return q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME) VALUES ('Z61', 'Anna', 'Smith')")) &&
           q.exec(QStringLiteral("INSERT INTO TESTS VALUES (1, 'Z61', CURRENT_TIMESTAMP, %1)").arg(values.join(u',')));
}

void reply(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray showPanel(const QByteArray& name) {
    if (name == "Clients") {
        Form1->ClientsBtn->click();
    } else if (name == "Frequency") {
        Form1->TreatmentBtn->click();
        Form1->Panel<TTreatmentPanel>()->FreqLabelClick();
    } else if (name == "Tables") {
        Form1->TablesBtn->click();
    } else {
        return "unknown panel " + name;
    }
    return "ok";
}

QByteArray answer(const QByteArray& line) {
    QApplication::processEvents();
    const qsizetype space = line.indexOf(' ');
    const QByteArray command = space < 0 ? line : line.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : line.mid(space + 1);
    if (command == "window") {
        const QRect frame = Form1->frameGeometry();
        const QWindow* handle = Form1->windowHandle();
        return QStringLiteral("window %1 %2 %3 %4 %5 %6")
            .arg(Form1->winId())
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(handle && handle->isExposed() ? QLatin1String("exposed") : QLatin1String("unexposed"))
            .toUtf8();
    }
    if (command == "maximise") {
        Form1->showMaximized();
        return "ok";
    }
    if (command == "panel")
        return showPanel(argument);
    if (command == "grab") {
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        return screen.save(QString::fromLocal8Bit(argument)) ? "ok" : "not saved";
    }
    return "unknown command " + command;
}

} // namespace

int main(int argc, char** argv) {
    // The tables panel's browser as in the tests: no sandbox (run as root), no network of its own.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking "
                                          "--disable-component-update --proxy-server=127.0.0.1:9");
    TApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("English");
    TempHome home;
    ScriptedDialogs dialogs;
    const QString database = UserDatabasePath(home);
    if (!CreateProgramDatabase(database).isEmpty() || !fillDatabase(database))
        return 2;
    SeedUserData();
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), language);
    CreateForms();
    if (!ShowMainForm())
        return 3;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        // The test sends a line and waits for its answer, so a whole line is there to read.
        char buffer[4096];
        const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
        const QByteArray line = QByteArray(read ? buffer : "").trimmed();
        if (!read || line == "quit") {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        reply(answer(line));
    });
    QApplication::exec();
    DestroyForms();
    return 0;
}
