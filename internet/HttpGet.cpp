/*
 * Performs a blocking GET by running a local event loop until the reply finishes. A modal progress
 * dialog and a single-shot deadline timer can end the request early. The take lambda drains the
 * body on metadata and readyRead signals, and ends the request once the announced length or the
 * running size exceeds the limit. end records only the first reason and aborts the reply through
 * the event queue. After the loop a last take collects the rest. The answer is complete only for
 * status 200 with no error, no early end and a body matching any Content-Length; otherwise it
 * carries a localized reason and an empty body.
 */
#include "HttpGet.h"

#include "ULocalization.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>

namespace {

// No data within this time ends a request.
constexpr int TransferTimeoutMs = 30000;

// A lookup that throws or finds nothing falls back to the built-in text.
QString text(const char* key, const char* builtIn) {
    QString found;
    try {
        found = LocalizedText(QLatin1String(key));
    } catch (...) {
    }
    return found.isEmpty() ? QString::fromUtf8(builtIn) : found;
}

} // namespace

HttpAnswer HttpGet(QNetworkAccessManager& network, QNetworkRequest request, const HttpLimits& limits) {
    // This timeout ends a stalled transfer, while the deadline timer below bounds the whole
    // transfer.
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    HttpAnswer answer;
    // Complete here means not ended early; end changes it once, to the first reason.
    HttpAnswer::Outcome ended = HttpAnswer::Outcome::Complete;
    QEventLoop loop;
    const auto end = [&](HttpAnswer::Outcome why) {
        // Later reasons are ignored, so a cancel after the deadline still reports TooSlow.
        if (ended != HttpAnswer::Outcome::Complete)
            return;
        ended = why;
        // Ended from the event loop: aborting inside the reply's own signal
        // is not something the network layer expects.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // The body is taken as it comes, so a large answer is refused before it
    // fills the memory.
    const auto take = [&] {
        if (ended != HttpAnswer::Outcome::Complete)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // The announced length is checked first, so an oversize answer ends before its body is
        // kept. With the 64 MiB default, a Content-Length of 70000000 ends the request at once.
        if (length.isValid() && length.toLongLong() > limits.maxBytes) {
            end(HttpAnswer::Outcome::TooLarge);
            return;
        }
        // Without a usable length header, the running total decides: 60 MiB kept plus 5 MiB
        // waiting exceeds 64 MiB, so the request ends before that read.
        if (answer.body.size() + reply->bytesAvailable() > limits.maxBytes) {
            end(HttpAnswer::Outcome::TooLarge);
            return;
        }
        answer.body += reply->readAll();
    };
    // With loop as context, these connections are removed when loop is destroyed at the end of
    // this call.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QProgressDialog waiting(text("DownloadWaiting", "Waiting for the server:") + QLatin1Char('\n') +
                                request.url().toDisplayString(),
                            text("Cancel", "Cancel"), 0, 0, QApplication::activeWindow());
    waiting.setObjectName(QStringLiteral("DownloadWaiting"));
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setMinimumDuration(0);
    waiting.setAutoClose(false);
    waiting.setAutoReset(false);
    // Cancel, Escape and closing the window all end the request.
    QObject::connect(&waiting, &QProgressDialog::canceled, &loop,
                     [&] { end(HttpAnswer::Outcome::Cancelled); });
    QObject::connect(&waiting, &QDialog::rejected, &loop, [&] { end(HttpAnswer::Outcome::Cancelled); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { end(HttpAnswer::Outcome::TooSlow); });
    // A reply that has already finished skips the timer, the dialog and the loop.
    if (!reply->isFinished()) {
        deadline.start(limits.deadlineMs);
        waiting.show();
        loop.exec();
    }
    deadline.stop();
    waiting.hide();
    // Collects data that arrived after the last handled readyRead; an early end or a network error
    // skips this step.
    if (ended == HttpAnswer::Outcome::Complete && reply->error() == QNetworkReply::NoError)
        take();

    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A Content-Length of 1000 with 998 bytes received leaves the answer incomplete even with
    // status 200.
    answer.complete = ended == HttpAnswer::Outcome::Complete && reply->error() == QNetworkReply::NoError &&
                      status == 200 && (!length.isValid() || length.toLongLong() == answer.body.size());
    answer.outcome = answer.complete                          ? HttpAnswer::Outcome::Complete
                     : ended != HttpAnswer::Outcome::Complete ? ended
                                                              : HttpAnswer::Outcome::Failed;
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Complete:
        break;
    case HttpAnswer::Outcome::TooLarge:
        answer.error = text("DownloadTooLarge", "the answer is larger than such a file can be");
        break;
    case HttpAnswer::Outcome::TooSlow:
        answer.error = text("DownloadTooSlow", "the server did not send the whole answer in time");
        break;
    case HttpAnswer::Outcome::Cancelled:
        answer.error = text("DownloadCancelled", "the download was cancelled");
        break;
    case HttpAnswer::Outcome::Failed:
        // A network error explains itself. Otherwise, status 200 here can only mean a length
        // mismatch, and any other status is quoted.
        if (reply->error() != QNetworkReply::NoError)
            answer.error = reply->errorString();
        else
            answer.error = status == 200 ? QStringLiteral("the answer was cut short")
                                         : QStringLiteral("the server answered with status %1").arg(status);
        break;
    }
    if (!answer.complete)
        answer.body.clear();
    reply->deleteLater();
    return answer;
}
