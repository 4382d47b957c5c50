// One HTTP GET that waits for the whole answer in a small modal window that
// says what it waits for; its Cancel button, Escape and closing the window
// end the request at any moment, and the other windows take no input
// meanwhile, so nothing starts a second request. An answer larger than its
// limit is ended as soon as that is known, and the whole transfer has a
// deadline. Redirects are followed only where they are no less safe.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkAccessManager;

struct HttpLimits {
    // The most bytes of a body that are read; a larger answer is refused.
    qint64 maxBytes = 64 * 1024 * 1024;
    // The whole transfer ends after this many milliseconds.
    int deadlineMs = 120000;
};

struct HttpAnswer {
    enum class Outcome { Complete, Failed, TooLarge, TooSlow, Cancelled };
    Outcome outcome = Outcome::Failed;
    // A status of 200 with the whole body the server announced.
    bool complete = false;
    QByteArray body;
    // Why the answer is not complete, in plain words.
    QString error;
};

HttpAnswer HttpGet(QNetworkAccessManager& network, QNetworkRequest request, const HttpLimits& limits = {});
