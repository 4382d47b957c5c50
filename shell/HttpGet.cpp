/*
 * Runs one blocking GET: a local event loop spins until the reply finishes, then the reply is
 * judged complete or not. The body is returned in either case. error carries the network layer's
 * text, or a short reason for a bad status or a short body.
 */
#include "HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// No answer within this time ends a request.
constexpr int TransferTimeoutMs = 30000;

} // namespace

HttpAnswer HttpGet(QNetworkAccessManager& network, QNetworkRequest request) {
    // If no data arrives for 30 s the reply aborts with an error, which also ends the wait.
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply can be finished before the connection is made. Without this check the loop would
    // wait for a signal that has already fired.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    HttpAnswer answer;
    answer.body = reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Complete needs no error, status 200, and, when the server sent Content-Length, that many
    // bytes. For example, 5000 announced but 4096 read gives "the answer was cut short".
    answer.complete = reply->error() == QNetworkReply::NoError && status == 200 &&
                      (!length.isValid() || length.toLongLong() == answer.body.size());
    if (reply->error() != QNetworkReply::NoError)
        answer.error = reply->errorString();
    else if (!answer.complete)
        answer.error = status == 200 ? QStringLiteral("the answer was cut short")
                                     : QStringLiteral("the server answered with status %1").arg(status);
    // The reply is freed once control returns to the event loop, after its body was copied out.
    reply->deleteLater();
    return answer;
}
