// Downloads end: at their size limit, at their deadline, and whenever the
// user cancels the waiting window, with a server that answers too much or
// too slowly.
#include "HttpGet.h"
#include "LoopbackHttpServer.h"
#include "TempHome.h"

#include <QApplication>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each call builds its own QNetworkAccessManager, which is destroyed when the call returns. The
// path is appended to the server's address string as it stands.
HttpAnswer get(const LoopbackHttpServer& server, const QString& path, const HttpLimits& limits) {
    QNetworkAccessManager network;
    return HttpGet(network, QNetworkRequest(QUrl(server.Address() + path)), limits);
}

// Only the two limits the tests vary are set; every other HttpLimits field keeps its default.
HttpLimits limits(qint64 maxBytes, int deadlineMs) {
    HttpLimits l;
    l.maxBytes = maxBytes;
    l.deadlineMs = deadlineMs;
    return l;
}

// Does `act` on the waiting window as soon as it shows.
class WhenWaiting {
public:
    // The constructor polls the active modal widget every 20 ms and acts only on a visible
    // QProgressDialog named DownloadWaiting, ignoring every other dialog. The timer can fire only
    // while an event loop runs, here the one HttpGet runs while it waits, so the watcher must
    // exist before the download starts.
    explicit WhenWaiting(std::function<void(QProgressDialog*)> act) {
        QObject::connect(&timer_, &QTimer::timeout, [this, act] {
            auto* waiting = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!waiting || !waiting->isVisible() ||
                waiting->objectName() != QLatin1String("DownloadWaiting"))
                return;
            // The timer stops before acting, so the action runs once even if the dialog stays up
            // for later ticks.
            timer_.stop();
            // This is set before the action, so it already holds when the action ends the dialog
            // and the download returns.
            seen = true;
            act(waiting);
        });
        timer_.start(20);
    }
    bool seen = false;

private:
    QTimer timer_;
};

// These are headers only, promising 100000 bytes; the body comes through ServeTrickle in the tests
// that use it.
const QByteArray Trickling = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n";

} // namespace

TEST(HttpGet, ACompleteAnswerComesWhole) {
    LoopbackHttpServer server;
    server.Serve(QStringLiteral("/list"), "English\nDeutsch\n", "text/plain");
    const HttpAnswer answer = get(server, QStringLiteral("/list"), limits(1024, 60000));
    EXPECT_TRUE(answer.complete) << answer.error.toStdString();
    EXPECT_EQ(answer.outcome, HttpAnswer::Outcome::Complete);
    EXPECT_EQ(answer.body, QByteArray("English\nDeutsch\n"));
}

// The limit 4 << 20 is 4 MiB. The first answer announces 2147483648 bytes and the second sends 6
// << 20, which is 6 MiB, with no length. Both exceed the limit, and both must return an empty body
// with an error text rather than a truncated one.
TEST(HttpGet, AnAnswerLargerThanItsLimitIsRefusedBeforeItFillsTheMemory) {
    LoopbackHttpServer server;
    // Announced as 2 GB: refused on the headers.
    server.ServeRaw(QStringLiteral("/announced"),
                    "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n" + QByteArray(1000, 'x'));
    // Not announced: refused once more than the limit came.
    server.ServeRaw(QStringLiteral("/unannounced"),
                    "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(6 << 20, 'x'));
    for (const char* path : {"/announced", "/unannounced"}) {
        const HttpAnswer answer = get(server, QLatin1String(path), limits(4 << 20, 60000));
        EXPECT_FALSE(answer.complete) << path;
        EXPECT_EQ(answer.outcome, HttpAnswer::Outcome::TooLarge) << path;
        EXPECT_TRUE(answer.body.isEmpty()) << path;
        EXPECT_FALSE(answer.error.isEmpty()) << path;
    }
}

// A 400 ms deadline against a slowly sent 100000-byte body must end as TooSlow, with nothing kept.
TEST(HttpGet, ATricklingServerIsEndedAtTheDeadline) {
    LoopbackHttpServer server;
    server.ServeTrickle(QStringLiteral("/slow"), Trickling, 20);
    const HttpAnswer answer = get(server, QStringLiteral("/slow"), limits(1 << 20, 400));
    EXPECT_FALSE(answer.complete);
    EXPECT_EQ(answer.outcome, HttpAnswer::Outcome::TooSlow);
    EXPECT_TRUE(answer.body.isEmpty());
}

// Each way of dismissing the dialog gets its own server and watcher, so one case cannot disturb
// the next.
TEST(HttpGet, CancelEscapeAndClosingTheWaitingWindowEachEndTheTransfer) {
    const std::pair<const char*, std::function<void(QProgressDialog*)>> actions[] = {
        {"Cancel",
         [](QProgressDialog* waiting) {
             // findChild returns the first QPushButton found in the dialog, which this test takes
             // to be its cancel button.
             auto* cancel = waiting->findChild<QPushButton*>();
             ASSERT_NE(cancel, nullptr);
             cancel->click();
         }},
        {"Escape",
         [](QProgressDialog* waiting) {
             // The key event is delivered straight to the dialog, so it needs no keyboard focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(waiting, &escape);
         }},
        {"close", [](QProgressDialog* waiting) { waiting->close(); }},
    };
    for (const auto& [name, act] : actions) {
        LoopbackHttpServer server;
        server.ServeTrickle(QStringLiteral("/slow"), Trickling, 50);
        WhenWaiting user(act);
        // Only the user ends it: the deadline lies far beyond any test.
        const HttpAnswer answer = get(server, QStringLiteral("/slow"), limits(1 << 20, 3600000));
        EXPECT_TRUE(user.seen) << name;
        EXPECT_EQ(answer.outcome, HttpAnswer::Outcome::Cancelled) << name;
        EXPECT_FALSE(answer.complete) << name;
    }
}
