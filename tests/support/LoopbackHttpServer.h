// An HTTP server on 127.0.0.1 for the tests, so no test touches the network.
// It answers the paths it was given (404 for the others) and records every
// request. It serves as an HTTP proxy too: a request whose target is a whole
// address ("GET http://host/path") is answered by that address's path.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

class LoopbackHttpServer {
public:
    LoopbackHttpServer();

    struct Request {
        QByteArray method;
        QByteArray target; // as sent: a path, or a whole address through a proxy
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    quint16 Port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>".
    QString Address() const;
    void Serve(const QString& path, const QByteArray& body,
               const QByteArray& contentType = "text/html; charset=utf-8");
    // Answers `path` with `reply` as it stands (status line, headers and all),
    // for answers no sound server gives, such as one cut short.
    void ServeRaw(const QString& path, const QByteArray& reply) { raw_.insert(path, reply); }
    // Answers `path` with `head` (status line and headers) and then one byte
    // of body every `intervalMs`, without end, as a server that trickles does.
    void ServeTrickle(const QString& path, const QByteArray& head, int intervalMs) {
        trickle_.insert(path, {head, intervalMs});
    }
    // From now on a request without these proxy credentials gets 407.
    void RequireProxyLogin(const QString& user, const QString& password);
    // Stops listening; later connections are refused.
    void Close() { server_.close(); }

    QList<Request> requests;
    // How many requests asked for `path`.
    int RequestsFor(const QString& path) const;

private:
    struct Response {
        QByteArray body;
        QByteArray contentType;
    };
    void answer(class QTcpSocket* socket, const QByteArray& head);

    QTcpServer server_;
    QHash<QString, Response> responses_;
    QHash<QString, QByteArray> raw_;
    QHash<QString, QPair<QByteArray, int>> trickle_;
    QByteArray proxyLogin_;
};
