// One HTTP GET that waits for the whole answer while the windows keep being
// painted; user input is held back meanwhile, so nothing starts a second
// request. Redirects are followed only where they are no less safe.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkAccessManager;

struct HttpAnswer {
    // A status of 200 with the whole body the server announced.
    bool complete = false;
    QByteArray body;
    // Why the answer is not complete, in the network layer's words.
    QString error;
};

HttpAnswer HttpGet(QNetworkAccessManager& network, QNetworkRequest request);
