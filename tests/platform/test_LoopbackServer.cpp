#include "ForeignListener.h"
#include "ListeningSockets.h"
#include "LoopbackServer.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <optional>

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

bool absent(const QString& prefix) {
    return CheckLocalServer(prefix).server == LocalServer::Absent;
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
        EXPECT_FALSE(absent(withPort(pattern, open)));
        EXPECT_TRUE(absent(withPort(pattern, closed)));
    }
}

// "localhost" stands for both loopback addresses: a server on either one is
// tried.
TEST(LoopbackServer, LocalhostIsTriedWhenOnlyTheIPv6LoopbackListens) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    const quint16 port = server.serverPort();
    EXPECT_FALSE(absent(withPort("localhost/%1:", port)));
    EXPECT_FALSE(absent(withPort("[::1]/%1:", port)));
    EXPECT_FALSE(absent(withPort("inet6://[::1]:%1/", port)));
    server.close();
    EXPECT_TRUE(absent(withPort("[::1]/%1:", port)));
}

// What cannot be known without the client library is left to it.
TEST(LoopbackServer, OtherHostsAndUnreadableRoutesAreLeftToTheClientLibrary) {
    const quint16 closed = closedPort(QHostAddress::AnyIPv4);
    for (const QString& prefix : {withPort("server.example/%1:", closed), withPort("10.0.0.1/%1:", closed),
                                  QStringLiteral("localhost"), QStringLiteral(""), QStringLiteral("[::1:"),
                                  QStringLiteral("xnet://"), withPort("inet://server.example:%1/", closed)}) {
        SCOPED_TRACE(qPrintable(prefix));
        EXPECT_EQ(CheckLocalServer(prefix).server, LocalServer::NotLocal);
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

// A route without a port is checked on the standard service's port, and the
// client library is handed it with that port written in: a configuration of
// the user's own (FIREBIRD, which the program never lets the library read)
// moves neither. A port of the prefix's own wins, read as the system's
// lookup reads it.
TEST(LoopbackServer, ARouteIsCheckedAndHandedOnOnePortWhateverAConfigurationSays) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::AnyIPv4));
    const quint16 open = server.serverPort();
    for (const char* conf : {static_cast<const char*>(nullptr), "", "RemoteServiceName = no-such-service\n",
                             "RemoteServicePort = 0\nRemoteServiceName = 3057\n", "RemoteServicePort = %1\n"}) {
        SCOPED_TRACE(conf ? conf : "FIREBIRD unset");
        const QByteArray saved = qgetenv("FIREBIRD");
        std::optional<ClientRoot> root;
        if (conf)
            root.emplace(QString::fromLatin1(conf).arg(open).toLatin1());
        else
            qunsetenv("FIREBIRD");
        for (const char* prefix : {"localhost:", "inet://127.0.0.1/"}) {
            const LocalServerCheck check = CheckLocalServer(QLatin1String(prefix));
            EXPECT_EQ(check.port, 3050);
            EXPECT_NE(check.server, LocalServer::NotLocal);
        }
        EXPECT_FALSE(absent(withPort("localhost/%1:", open)));
        EXPECT_EQ(LibraryName(QStringLiteral("localhost:/home/a/BASE.fdb")),
                  QStringLiteral("localhost/3050:/home/a/BASE.fdb"));
        root.reset();
        if (!conf && !saved.isNull())
            qputenv("FIREBIRD", saved);
    }
    EXPECT_EQ(CheckLocalServer(QStringLiteral("localhost/70000:")).port, 70000 % 65536);
    EXPECT_EQ(CheckLocalServer(QStringLiteral("localhost/no-such-service:")).port, 3050);
    EXPECT_NE(CheckLocalServer(QStringLiteral("localhost/no-such-service:")).server, LocalServer::NotLocal);
}

// The name the client library is handed: the route's host as written with
// the port that was checked, the rest as it was; a path as it is.
TEST(LoopbackServer, TheLibraryIsHandedEveryRouteWithTheCheckedPort) {
    const std::pair<const char*, const char*> cases[] = {
        {"localhost:/a/BASE.fdb", "localhost/3050:/a/BASE.fdb"},
        {"localhost/3057:/a/BASE.fdb", "localhost/3057:/a/BASE.fdb"},
        {"localhost/70000:/a/BASE.fdb", "localhost/4464:/a/BASE.fdb"},
        {"localhost/gds_db:/a/BASE.fdb", "localhost/3050:/a/BASE.fdb"},
        {" dbserver:/a/BASE.fdb", "dbserver/3050:/a/BASE.fdb"},
        {"[::1]:/a/BASE.fdb", "[::1]/3050:/a/BASE.fdb"},
        {"[::1]/3051:/a/BASE.fdb", "[::1]/3051:/a/BASE.fdb"},
        {"inet://localhost/a/BASE.fdb", "inet://localhost:3050/a/BASE.fdb"},
        {"inet4://127.0.0.1:3052//a/BASE.fdb", "inet4://127.0.0.1:3052//a/BASE.fdb"},
        {"inet6://[::1]/a/BASE.fdb", "inet6://[::1]:3050/a/BASE.fdb"},
        {"/3053:/a/BASE.fdb", "/3053:/a/BASE.fdb"},
        {"/a/BASE.fdb", "/a/BASE.fdb"},
    };
    for (const auto& [name, handed] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LibraryName(QLatin1String(name)), QLatin1String(handed));
    }
}

// A server on this machine is used only when its socket belongs to root, to
// the packaged server's account or to this user; whatever another account
// listens with is not even knocked on.
TEST(LoopbackServer, AListenerOfAnotherAccountIsNotTrustedAndNotTouched) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    struct Case {
        const char* account;
        uid_t uid;
        LocalServer expected;
    };
    for (const Case& c : {Case{"nobody", AccountId("nobody", 65534), LocalServer::OtherAccount},
                          Case{"firebird", AccountId("firebird", 0), LocalServer::Trusted},
                          Case{"root", 0, LocalServer::Trusted}}) {
        SCOPED_TRACE(c.account);
        ForeignListener listener(c.uid);
        ASSERT_TRUE(listener.Started());
        for (const char* pattern : {"localhost/%1:", "127.0.0.1/%1:", "inet://localhost:%1/", "0.0.0.0/%1:"}) {
            SCOPED_TRACE(pattern);
            const LocalServerCheck check = CheckLocalServer(withPort(pattern, listener.Port()));
            EXPECT_EQ(check.server, c.expected);
            EXPECT_EQ(check.port, listener.Port());
        }
        EXPECT_EQ(listener.Connections(), 0);
    }
}

// A name or an address of this machine's own interfaces leads to this
// machine as well as a loopback address does.
TEST(LoopbackServer, AnAddressOfThisMachineIsCheckedAsLoopbackIs) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(CheckLocalServer(QStringLiteral("%1/%2:").arg(QLatin1String(host)).arg(listener.Port())).server,
              LocalServer::OtherAccount);
}

// A route without a host leads to this machine's own name, and a whole
// database name leads where its prefix does: each is checked as loopback is.
TEST(LoopbackServer, ARouteWithoutAHostOrWithItsPathIsCheckedAsLoopbackIs) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    // Where the machine's name leads elsewhere than 127.0.0.1, nothing
    // listens there: not asked either way.
    const auto notAsked = [](const LocalServerCheck& check) {
        return check.server == LocalServer::OtherAccount || check.server == LocalServer::Absent;
    };
    for (const char* pattern : {"localhost/%1:/home/user/BASE.fdb", "inet://localhost:%1//home/user/BASE.fdb"}) {
        SCOPED_TRACE(pattern);
        const LocalServerCheck check = CheckLocalServer(withPort(pattern, listener.Port()));
        EXPECT_EQ(check.server, LocalServer::OtherAccount);
        EXPECT_EQ(check.port, listener.Port());
    }
    for (const char* pattern : {"/%1:", "[]/%1:", "inet://:%1/", "/%1:/home/user/BASE.fdb"}) {
        SCOPED_TRACE(pattern);
        const LocalServerCheck check = CheckLocalServer(withPort(pattern, listener.Port()));
        EXPECT_TRUE(notAsked(check));
        EXPECT_EQ(check.port, listener.Port());
    }
    EXPECT_EQ(listener.Connections(), 0);
}

// What may be handed to the client library: a path without ':' for the
// engine, whatever configuration of the user's own FIREBIRD names (the
// program's own root is the one the library reads); a prefix to a listener
// of another account is refused.
TEST(LoopbackServer, APathGoesToTheClientLibraryWhateverTheUsersConfigurationSays) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    const QByteArray port = "RemoteServicePort = " + QByteArray::number(listener.Port()) + "\n";
    const QString path = QStringLiteral("/home/user/Quorvane/Z6/BASE.fdb");
    for (const QByteArray& conf : {port + "Providers = Engine12, Remote\n", port + "Providers = Engine12, Remote, Loopback\n",
                                   port}) {
        SCOPED_TRACE(conf.constData());
        ClientRoot root(conf);
        EXPECT_TRUE(RouteRefusal(path).isEmpty());
        // Read as a server's name and port whatever the configuration.
        EXPECT_FALSE(RouteRefusal(QStringLiteral("/home/a:b/BASE.fdb")).isEmpty());
        EXPECT_FALSE(RouteRefusal(withPort("/%1:/BASE.fdb", listener.Port())).isEmpty());
        // A prefix to the listener is refused too; one to another machine is not.
        EXPECT_FALSE(RouteRefusal(withPort("localhost/%1:", listener.Port()) + path).isEmpty());
        EXPECT_TRUE(RouteRefusal(QStringLiteral("server.example:") + path).isEmpty());
    }
    EXPECT_EQ(listener.Connections(), 0);
}

// The kernel's socket tables: the listening lines are read, any other line
// passed over.
TEST(LoopbackServer, TheSocketTablesGiveEachListenerItsAddressPortAndOwner) {
    const QList<ListeningSocket> v4 = ParseListeningSockets(
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:0BEA 00000000:0000 0A 00000000:00000000 00:00000000 00000000 65534        0 1 1\n"
        "   1: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 2 1\n"
        "   2: 0100007F:0BEA 0100007F:D431 01 00000000:00000000 00:00000000 00000000  1000        0 3 1\n"
        "   3: 0100007F:ZZZZ 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 4 1\n",
        AF_INET);
    ASSERT_EQ(v4.size(), 2);
    EXPECT_EQ(v4[0].port, 3050);
    EXPECT_EQ(v4[0].owner, 65534u);
    in6_addr loopback4{};
    inet_pton(AF_INET, "127.0.0.1", &loopback4);
    in6_addr other4{};
    inet_pton(AF_INET, "127.0.0.2", &other4);
    EXPECT_TRUE(Reaches(v4[0], AF_INET, loopback4, 3050));
    EXPECT_FALSE(Reaches(v4[0], AF_INET, other4, 3050));
    EXPECT_FALSE(Reaches(v4[0], AF_INET, loopback4, 3051));
    // 0.0.0.0:22 takes every IPv4 address.
    EXPECT_TRUE(Reaches(v4[1], AF_INET, other4, 22));
    EXPECT_FALSE(Reaches(v4[1], AF_INET6, in6addr_loopback, 22));

    const QList<ListeningSocket> v6 = ParseListeningSockets(
        "   0: 00000000000000000000000001000000:0BEA 00000000000000000000000000000000:0000 0A "
        "00000000:00000000 00:00000000 00000000  1000        0 5 1\n"
        "   1: 00000000000000000000000000000000:0BEB 00000000000000000000000000000000:0000 0A "
        "00000000:00000000 00:00000000 00000000     7        0 6 1\n",
        AF_INET6);
    ASSERT_EQ(v6.size(), 2);
    EXPECT_EQ(v6[0].owner, 1000u);
    EXPECT_TRUE(Reaches(v6[0], AF_INET6, in6addr_loopback, 3050));
    EXPECT_FALSE(Reaches(v6[0], AF_INET, loopback4, 3050));
    // [::] takes IPv4 as well, unless bound for IPv6 alone, which the table
    // does not tell.
    EXPECT_TRUE(Reaches(v6[1], AF_INET, loopback4, 3051));
    EXPECT_TRUE(Reaches(v6[1], AF_INET6, in6addr_loopback, 3051));
}
