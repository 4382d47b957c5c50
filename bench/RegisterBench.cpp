// The register as the practitioner uses it at a hundred thousand clients,
// timed from outside the real Tavik executable: X key events typed into the
// search box and X clicks on the panel's buttons in, the main window's last
// repaint on the X server out. Each run starts the program afresh, on one
// home whose program database and shared base hold the register:
//  - the first search of the session right as the list opened, while the
//    places of the whole list are still being read ahead: the code of a
//    client near the end typed into the search box (search by code), from
//    the Return to the last repaint; the same in a second program two
//    seconds after its list opened, and the searches after the first;
//  - back to that client in the whole list: the schedule's button, which
//    lists every client again, then the clients' button, which returns to
//    the client found, from that click to the last repaint;
//  - the save: Edit, a letter of the city typed anew, then the click on
//    Accept to the saved card and the list repainted.
// Beside bare_pages' page flip at a click in the same run. The places of
// the controls are those of this build's program at the main window's fixed
// size (asked of a "--program-child"); an earlier build must lay out the
// clients panel the same.
#include "RegisterBench.h"

#include "ScreenWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {

// Where the practitioner's clicks and keys land in the main window.
struct RegisterPlaces {
    QRect search, byCode, card, schedule, clients, edit, city, accept, clock;
    bool Found() const {
        for (const QRect& r : {search, byCode, card, schedule, clients, edit, city, accept, clock})
            if (r.isEmpty())
                return false;
        return true;
    }
};

RegisterPlaces LearnPlaces(XWatch& x) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), BuildFolder());
    Child layout;
    RegisterPlaces at;
    if (!layout.Start(x, QApplication::applicationFilePath(), {QStringLiteral("--program-child")}, env, 600, 400))
        return at;
    at.search = layout.Where("SearchEdit");
    at.byCode = layout.Where("IdRadio");
    at.card = layout.Where("ClientCardHost");
    at.schedule = layout.Where("PlanBtn");
    at.clients = layout.Where("ClientsBtn");
    at.edit = layout.Where("EditButton");
    at.clock = layout.Where("DateLabel");
    // The card's inputs show while a client is edited.
    TimeClickAt(x, layout, at.edit);
    at.city = layout.Where("CityEdit");
    at.accept = layout.Where("AcceptButton");
    // Left unsaved, the edit would hold the program's closing in a question.
    TimeClickAt(x, layout, layout.Where("CanselButton"));
    return at;
}

// The client's code typed into the emptied search box, searching by code:
// from the Return to the last repaint of the card shown anew, in ms.
double TimeSearch(XWatch& x, Child& program, const RegisterPlaces& at, const QByteArray& code) {
    x.Click(program.window, at.byCode.center().x(), at.byCode.center().y());
    x.Click(program.window, at.search.center().x(), at.search.center().y());
    x.Key(KeyEnd);
    for (int i = 0; i < 12; ++i)
        x.Key(KeyBackSpace);
    x.Type(code);
    Settle(x, program);
    return TimeInput(x, program, at.card, [&] { x.Key(KeyReturn); });
}

// The real Tavik of the program folder `folder` started on the register,
// the keyboard its own; its status-bar clock and the search box, whose text
// cursor blinks, are left out of its pixels.
bool StartProgram(XWatch& x, Child& program, const PracticeHome& practice, const QString& folder,
                  const RegisterPlaces& at) {
    program.takesQuit = false;
    if (!program.Start(x, folder + QStringLiteral("Tavik"), {}, practice.For(folder), 600, 400))
        return false;
    x.Mask(program.window, {at.clock, at.search});
    x.Focus(program.window);
    return true;
}

// The city the program database of `practice` holds for client `code`, as
// isql-fb reads it in the programs' environment once they ended.
QByteArray StoredCity(const PracticeHome& practice, const QByteArray& code) {
    QProcess isql;
    isql.setProcessEnvironment(practice.env);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                           practice.home.filePath(QStringLiteral("Quorvane/Z6/BASE.fdb"))});
    isql.write("SET LIST ON; SELECT CITY FROM CLIENTS WHERE CODE_CLIENT = '" + code.toUpper() + "';\n");
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    for (const QByteArray& line : isql.readAllStandardOutput().split('\n'))
        if (line.startsWith("CITY"))
            return line.mid(4).trimmed();
    return QByteArray();
}

// One run's figures of one build, in ms; when the way back to the client
// began, in s after the window showed; whether the save reached the database.
struct Session {
    double atOnce = -1, afterPause = -1, later = -1, back = -1, accept = -1;
    double backAt = -1;
    bool saved = false;
};

Session TimeSession(XWatch& x, const PracticeHome& practice, const QString& folder, const RegisterPlaces& at,
                    int clients, int& saves) {
    Session s;
    const auto code = [clients](int fromEnd) { return "z6" + QByteArray::number(clients - fromEnd); };
    {
        Child program;
        if (!StartProgram(x, program, practice, folder, at))
            return s;
        s.atOnce = TimeSearch(x, program, at, code(3));
        QList<double> later;
        for (int fromEnd : {5, 7, 3})
            later << TimeSearch(x, program, at, code(fromEnd));
        s.later = Median(later);
        // The client found last, in the whole list: the schedule covers
        // the clients panel's buttons, and Edit brings the card's inputs.
        TimeClickTo(x, program, at.schedule, at.edit);
        s.backAt = Ms(program.clock.nsecsElapsed() - program.paintedNs) / 1000;
        s.back = TimeClickTo(x, program, at.clients, at.edit);
        TimeClickTo(x, program, at.edit, at.city);
        ClickAt(x, program, at.city);
        x.Key(KeyEnd);
        x.Key(KeyBackSpace);
        const QByteArray letter(1, char('a' + saves++ % 26));
        x.Type(letter);
        Settle(x, program);
        s.accept = TimeClickTo(x, program, at.accept, at.edit);
        program.Stop();
        s.saved = StoredCity(practice, code(3)).endsWith(letter);
    }
    Child program;
    if (!StartProgram(x, program, practice, folder, at))
        return s;
    QThread::msleep(2000);
    s.afterPause = TimeSearch(x, program, at, code(3));
    return s;
}

void PrintSession(const char* what, int run, const Session& s) {
    std::printf("register run %d%s: search at once %.0f ms, 2 s after the start %.0f ms, later %.0f ms; back to "
                "the client in the whole list %.0f ms (%.1f s after the start); Accept %.0f ms%s\n",
                run + 1, what, s.atOnce, s.afterPause, s.later, s.back, s.backAt, s.accept,
                s.saved ? "" : " (the edit was NOT saved: the figures are not the program's)");
}

void PrintMedians(const char* what, int clients, const QList<Session>& sessions, double flip) {
    QList<double> atOnce, afterPause, later, back, accept;
    for (const Session& s : sessions) {
        atOnce << s.atOnce;
        afterPause << s.afterPause;
        later << s.later;
        back << s.back;
        accept << s.accept;
    }
    const auto shown = [flip](const char* name, const QList<double>& values) {
        std::printf("  %s %.0f ms (%.1fx a bare page flip)\n", name, Median(values), Median(values) / flip);
    };
    std::printf("register at %d clients%s, median, each to the last repaint:\n", clients, what);
    shown("Accept on the edited card, from the click:", accept);
    shown("first search, right as the list opened, from the Return:", atOnce);
    shown("first search, 2 s after the list opened, from the Return:", afterPause);
    shown("later searches, from the Return:", later);
    shown("back to the client in the whole list, from the click:", back);
}

} // namespace

void RegisterRuns(XWatch& x, int runs, int clients, const QString& before) {
    const RegisterPlaces at = LearnPlaces(x);
    if (!at.Found()) {
        std::printf("register: the program did not show the clients panel's controls\n");
        return;
    }
    const PracticeHome practice(x, clients);
    if (!practice.ready) {
        std::printf("register: Tavik showed no window\n");
        return;
    }
    QList<Session> now, earlier;
    QList<double> flips, firstFlips;
    int saves = 0;
    for (int run = 0; run < runs; ++run) {
        if (!before.isEmpty()) {
            earlier << TimeSession(x, practice, before + QLatin1Char('/'), at, clients, saves);
            PrintSession(", earlier build", run, earlier.last());
        }
        now << TimeSession(x, practice, BuildFolder(), at, clients, saves);
        PrintSession("", run, now.last());
        Child bare;
        if (!bare.Start(x, Build("bench/bare_pages"), {}, practice.env, 600, 400))
            return;
        firstFlips << TimeFlip(x, bare);
        for (int i = 0; i < 2; ++i)
            flips << TimeFlip(x, bare);
        std::printf("register run %d: bare first page flip %.1f ms, page flip %.1f ms\n", run + 1,
                    firstFlips.last(), flips.last());
        std::fflush(stdout);
    }
    const double flip = std::max(0.1, Median(flips));
    std::printf("bare page flip, median: %.1f ms (first flip %.1f ms)\n", flip, Median(firstFlips));
    PrintMedians("", clients, now, flip);
    if (!before.isEmpty())
        PrintMedians(", earlier build", clients, earlier, flip);
}
