#include "LoopbackServer.h"

#include "ListeningSockets.h"

#include <QList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

constexpr quint16 StandardPort = 3050;
const char* const StandardService = "gds_db";
// The account Debian's server package runs the server as.
const char* const PackagedServerAccount = "firebird";

struct Route {
    QString host;
    quint16 port = StandardPort;
    // Where the node ("host" or "host<separator>port") stands in the name,
    // and the host as written there.
    qsizetype nodeAt = 0;
    qsizetype nodeLength = 0;
    QString writtenHost;
    QChar separator;
};

// The port a service text stands for as the client library resolves it:
// the system's lookup of the text as given (a number, as the lookup reads
// it, or a name of the services list). A text the lookup does not know is
// taken for the standard port, where the library itself falls back for the
// standard name: a port that cannot be known is never left unchecked.
quint16 servicePort(const QString& text) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (::getaddrinfo("127.0.0.1", text.toLocal8Bit().constData(), &hints, &found) != 0 || !found)
        return StandardPort;
    const quint16 port = ntohs(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_port);
    ::freeaddrinfo(found);
    return port;
}

// The port of a route that names none: the standard service's, as the
// client library looks it up by default. The program hands the library
// every route with this port written in (LibraryName), so no configuration
// sends a route elsewhere than where it was checked.
quint16 defaultPort() {
    return servicePort(QString::fromLatin1(StandardService));
}

// The node of a route, "host" or "host<separator>port", as the client
// library parts it: at the first separator, the host's brackets taken off.
// An empty host is this machine (the library then connects to the
// machine's own name).
Route splitNode(const QString& node, QChar separator, qsizetype nodeAt) {
    QString host = node;
    QString port;
    if (node.startsWith(QLatin1Char('['))) {
        const qsizetype end = node.indexOf(QLatin1Char(']'));
        const qsizetype at = node.indexOf(separator, end < 0 ? 0 : end);
        host = at < 0 ? node : node.left(at);
        port = at < 0 ? QString() : node.mid(at + 1);
    } else if (const qsizetype at = node.indexOf(separator); at >= 0) {
        host = node.left(at);
        port = node.mid(at + 1);
    }
    const QString written = host;
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty()) {
        char name[256] = {};
        host = ::gethostname(name, sizeof name - 1) == 0 && name[0] ? QString::fromLocal8Bit(name)
                                                                     : QStringLiteral("localhost");
    }
    return Route{host, port.isEmpty() ? defaultPort() : servicePort(port), nodeAt, node.size(), written, separator};
}

// Where the client library sends a database name, or a prefix before one:
// "inet://node/..." (inet4, inet6 alike; the node "host:port"), else
// "node:..." with the node before the first ':' ("host/port", the ':' of a
// bracketed address passed over). None for a name it opens as a file.
std::optional<Route> routeOf(const QString& name) {
    for (const char* scheme : {"inet://", "inet4://", "inet6://"}) {
        const QLatin1String prefix(scheme);
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString rest = name.mid(prefix.size());
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            return splitNode(slash < 0 ? rest : rest.left(slash), QLatin1Char(':'), prefix.size());
        }
    }
    qsizetype colon = -1;
    if (name.startsWith(QLatin1Char('['))) {
        const qsizetype end = name.indexOf(QLatin1Char(']'));
        if (end < 0)
            return std::nullopt;
        colon = name.indexOf(QLatin1Char(':'), end);
    } else {
        colon = name.indexOf(QLatin1Char(':'));
    }
    if (colon <= 0)
        return std::nullopt;
    return splitNode(name.left(colon), QLatin1Char('/'), 0);
}

// An address of this machine: loopback, the wildcard (which the kernel
// takes for this machine), or one of its interfaces' own.
bool isLocal(const sockaddr_storage& address, const QList<sockaddr_storage>& interfaces) {
    if (address.ss_family == AF_INET) {
        const in_addr_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr);
        if ((ip >> 24) == 127 || ip == INADDR_ANY)
            return true;
    } else {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&ip) || IN6_IS_ADDR_UNSPECIFIED(&ip))
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            sockaddr_storage v4{};
            auto* in4 = reinterpret_cast<sockaddr_in*>(&v4);
            in4->sin_family = AF_INET;
            std::memcpy(&in4->sin_addr, &ip.s6_addr[12], 4);
            return isLocal(v4, interfaces);
        }
    }
    for (const sockaddr_storage& own : interfaces) {
        if (own.ss_family != address.ss_family)
            continue;
        if (address.ss_family == AF_INET
                ? reinterpret_cast<const sockaddr_in*>(&own)->sin_addr.s_addr ==
                      reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr
                : IN6_ARE_ADDR_EQUAL(&reinterpret_cast<const sockaddr_in6*>(&own)->sin6_addr,
                                     &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr))
            return true;
    }
    return false;
}

QList<sockaddr_storage> interfaceAddresses() {
    QList<sockaddr_storage> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        sockaddr_storage address{};
        std::memcpy(&address, entry->ifa_addr,
                    entry->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
        addresses << address;
    }
    ::freeifaddrs(list);
    return addresses;
}

// The addresses a host name or literal stands for, as the client library
// would look them up.
QList<sockaddr_storage> addressesOf(const QString& host) {
    QList<sockaddr_storage> addresses;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toLatin1().constData(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6)
            continue;
        sockaddr_storage address{};
        std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
        addresses << address;
    }
    ::freeaddrinfo(found);
    return addresses;
}

void setPort(sockaddr_storage* address, quint16 port) {
    if (address->ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(address)->sin_port = htons(port);
    else
        reinterpret_cast<sockaddr_in6*>(address)->sin6_port = htons(port);
}

// The addresses of this machine a host name or literal stands for; none
// for another machine. "localhost" stands for both loopback addresses.
QList<sockaddr_storage> localAddresses(const QString& host, quint16 port) {
    QList<sockaddr_storage> addresses;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        sockaddr_storage v4{};
        auto* in4 = reinterpret_cast<sockaddr_in*>(&v4);
        in4->sin_family = AF_INET;
        in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sockaddr_storage v6{};
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&v6);
        in6->sin6_family = AF_INET6;
        in6->sin6_addr = in6addr_loopback;
        addresses = {v4, v6};
    } else {
        const QList<sockaddr_storage> interfaces = interfaceAddresses();
        for (const sockaddr_storage& address : addressesOf(host))
            if (isLocal(address, interfaces))
                addresses << address;
    }
    for (sockaddr_storage& address : addresses) {
        // The kernel connects to the wildcard as to loopback.
        if (address.ss_family == AF_INET) {
            auto* in4 = reinterpret_cast<sockaddr_in*>(&address);
            if (in4->sin_addr.s_addr == htonl(INADDR_ANY))
                in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        } else if (auto* in6 = reinterpret_cast<sockaddr_in6*>(&address); IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr)) {
            in6->sin6_addr = in6addr_loopback;
        }
        setPort(&address, port);
    }
    return addresses;
}

enum class Answer { Accepted, Refused, Unknown };

Answer knock(const sockaddr_storage& address) {
    const socklen_t length = address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno == EAFNOSUPPORT ? Answer::Refused : Answer::Unknown;
    Answer answer = Answer::Unknown;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        answer = Answer::Accepted;
    } else if (errno == EINPROGRESS) {
        // Loopback answers at once; a filter that drops the knock is left
        // to the client library and its own time-out.
        pollfd wait{fd, POLLOUT, 0};
        if (::poll(&wait, 1, 200) == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            answer = error == 0              ? Answer::Accepted
                     : error == ECONNREFUSED ? Answer::Refused
                                             : Answer::Unknown;
        }
    } else if (errno == ECONNREFUSED || errno == EADDRNOTAVAIL || errno == ENETUNREACH) {
        answer = Answer::Refused;
    }
    ::close(fd);
    return answer;
}

// Who owns what listens where the route leads: trusted only when every
// socket a connection could reach belongs to root, to the packaged server's
// account or to this user. A listener whose owner cannot be read is not
// trusted.
LocalServer ownerOfListener(const QList<sockaddr_storage>& addresses, quint16 port) {
    const std::optional<QList<ListeningSocket>> sockets = ListeningSockets();
    if (!sockets) {
        for (const sockaddr_storage& address : addresses)
            if (knock(address) != Answer::Refused)
                return LocalServer::OtherAccount;
        return LocalServer::Absent;
    }
    QList<uid_t> trusted{0, ::getuid()};
    if (const passwd* server = ::getpwnam(PackagedServerAccount))
        trusted << server->pw_uid;
    bool found = false;
    for (const sockaddr_storage& address : addresses) {
        in6_addr ip{};
        if (address.ss_family == AF_INET)
            std::memcpy(&ip, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, 4);
        else
            ip = reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr;
        for (const ListeningSocket& socket : *sockets) {
            if (!Reaches(socket, address.ss_family, ip, port))
                continue;
            if (!trusted.contains(socket.owner))
                return LocalServer::OtherAccount;
            found = true;
        }
    }
    return found ? LocalServer::Trusted : LocalServer::Absent;
}

} // namespace

LocalServerCheck CheckLocalServer(const QString& prefix) {
    const std::optional<Route> route = routeOf(prefix.trimmed());
    if (!route)
        return {};
    const QList<sockaddr_storage> addresses = localAddresses(route->host, route->port);
    if (addresses.isEmpty())
        return {};
    return {ownerOfListener(addresses, route->port), route->port};
}

RouteFault FindRouteFault(const QString& name) {
    if (name.startsWith(QLatin1Char('/')) && name.contains(QLatin1Char(':')))
        return {RouteFault::Kind::ColonInPath};
    if (const LocalServerCheck server = CheckLocalServer(name); server.server == LocalServer::OtherAccount)
        return {RouteFault::Kind::ServerOfAnotherAccount, server.port};
    return {};
}

QString RouteFaultWords(const QString& name, const RouteFault& fault) {
    switch (fault.kind) {
    case RouteFault::Kind::ColonInPath:
        return QStringLiteral("The path %1 holds a ':', which the database client reads as a server's name "
                              "before it; no file is opened by such a path")
            .arg(name);
    case RouteFault::Kind::ServerOfAnotherAccount:
        return QStringLiteral("The server on port %1 of this machine belongs to another account and was not "
                              "used")
            .arg(fault.port);
    case RouteFault::Kind::None:
        break;
    }
    return QString();
}

QString RouteRefusal(const QString& name) {
    return RouteFaultWords(name, FindRouteFault(name));
}

QString LibraryName(const QString& name) {
    const QString trimmed = name.trimmed();
    const std::optional<Route> route = routeOf(trimmed);
    if (!route)
        return name;
    return trimmed.left(route->nodeAt) + route->writtenHost + route->separator + QString::number(route->port) +
           trimmed.mid(route->nodeAt + route->nodeLength);
}
