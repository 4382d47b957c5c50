#include "LoopbackServer.h"

#include <QTcpServer>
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
