#include "LoopbackServer.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A port that was free a moment ago: listened on, then closed.
quint16 closedPort(const QHostAddress& address) {
    QTcpServer server;
    EXPECT_TRUE(server.listen(address));
    return server.serverPort();
}

QString withPort(const char* pattern, quint16 port) {
    return QString::fromLatin1(pattern).arg(port);
}

} // namespace

// Every spelling of a loopback route, with something listening on its port
// and with nothing there.
TEST(LoopbackServer, AbsentOnlyWhenNothingListensOnTheNamedLoopbackPort) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::AnyIPv4));
    const quint16 open = server.serverPort();
    const quint16 closed = closedPort(QHostAddress::AnyIPv4);
    for (const char* pattern : {"localhost/%1:", "LOCALHOST/%1:", "127.0.0.1/%1:", "127.0.0.2/%1:",
                                "inet://localhost:%1/", "inet4://127.0.0.1:%1/", " localhost/%1: "}) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(LoopbackServerAbsent(withPort(pattern, open)));
        EXPECT_TRUE(LoopbackServerAbsent(withPort(pattern, closed)));
    }
}

// "localhost" stands for both loopback addresses: a server on either one is
// tried.
TEST(LoopbackServer, LocalhostIsTriedWhenOnlyTheIPv6LoopbackListens) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    const quint16 port = server.serverPort();
    EXPECT_FALSE(LoopbackServerAbsent(withPort("localhost/%1:", port)));
    EXPECT_FALSE(LoopbackServerAbsent(withPort("[::1]/%1:", port)));
    EXPECT_FALSE(LoopbackServerAbsent(withPort("inet6://[::1]:%1/", port)));
    server.close();
    EXPECT_TRUE(LoopbackServerAbsent(withPort("[::1]/%1:", port)));
}

// What cannot be known without the client library is left to it.
TEST(LoopbackServer, OtherHostsAndUnreadableRoutesAreLeftToTheClientLibrary) {
    const quint16 closed = closedPort(QHostAddress::AnyIPv4);
    for (const QString& prefix : {withPort("server.example/%1:", closed), withPort("10.0.0.1/%1:", closed),
                                  QStringLiteral("localhost/fb:"), QStringLiteral("localhost/70000:"),
                                  QStringLiteral("localhost"), QStringLiteral(""), QStringLiteral("[::1:"),
                                  QStringLiteral("xnet://"), withPort("inet://server.example:%1/", closed)}) {
        SCOPED_TRACE(qPrintable(prefix));
        EXPECT_FALSE(LoopbackServerAbsent(prefix));
    }
}

namespace {

// FIREBIRD pointing at a root whose firebird.conf holds `conf`, for one test.
class ClientRoot {
public:
    explicit ClientRoot(const QByteArray& conf) : saved_(qgetenv("FIREBIRD")) {
        QFile file(root_.filePath(QStringLiteral("firebird.conf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conf);
        qputenv("FIREBIRD", QFile::encodeName(root_.path()));
    }
    ~ClientRoot() {
        if (saved_.isNull())
            qunsetenv("FIREBIRD");
        else
            qputenv("FIREBIRD", saved_);
    }

private:
    QTemporaryDir root_;
    QByteArray saved_;
};

} // namespace

// A route without a port goes where the client library's configuration sends
// it: a server an administrator moved to another port is not passed over.
TEST(LoopbackServer, ARouteWithoutAPortKnocksOnThePortTheClientConfigurationNames) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::AnyIPv4));
    const quint16 open = server.serverPort();
    const quint16 closed = closedPort(QHostAddress::AnyIPv4);
    struct Case {
        QByteArray conf;
        bool absent;
    };
    for (const Case& c : {Case{"RemoteServicePort = " + QByteArray::number(open) +
                                   "\nRemoteServicePort = " + QByteArray::number(closed) + "\n",
                               false},
                          Case{"# RemoteServicePort = " + QByteArray::number(open) +
                                   "\nremoteserviceport=" + QByteArray::number(closed) + "\n",
                               true}}) {
        SCOPED_TRACE(c.conf.constData());
        ClientRoot root(c.conf);
        EXPECT_EQ(LoopbackServerAbsent(QStringLiteral("localhost:")), c.absent);
        EXPECT_EQ(LoopbackServerAbsent(QStringLiteral("inet://127.0.0.1/")), c.absent);
        // A port of its own in the prefix wins over the configuration.
        EXPECT_FALSE(LoopbackServerAbsent(withPort("localhost/%1:", open)));
    }
}

TEST(LoopbackServer, WithoutTheClientConfigurationARouteWithoutAPortIsLeftToTheLibrary) {
    const QByteArray saved = qgetenv("FIREBIRD");
    qunsetenv("FIREBIRD");
    EXPECT_FALSE(LoopbackServerAbsent(QStringLiteral("localhost:")));
    if (!saved.isNull())
        qputenv("FIREBIRD", saved);
}
