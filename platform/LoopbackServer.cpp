#include "LoopbackServer.h"

#include "FirebirdConf.h"

#include <QList>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

constexpr quint16 StandardPort = 3050;
const char* const StandardService = "gds_db";

struct Route {
    QString host;
    quint16 port = StandardPort;
};

// A service name as the client library resolves it: the system's services
// list, and the standard port for the standard name when the list lacks it.
std::optional<quint16> servicePort(const QString& name) {
    const QByteArray text = name.toLatin1();
    if (const servent* entry = ::getservbyname(text.constData(), "tcp"))
        return ntohs(static_cast<uint16_t>(entry->s_port));
    if (name.compare(QLatin1String(StandardService), Qt::CaseInsensitive) == 0)
        return StandardPort;
    return std::nullopt;
}

// The port of a route that names none: the client library's configuration
// decides (RemoteServicePort, else RemoteServiceName). Unknown when the
// library reads a configuration of its own installation.
std::optional<quint16> configuredPort() {
    const QByteArray conf = ClientFirebirdConf();
    if (conf.isNull())
        return std::nullopt;
    const uint port = FirebirdConfValue(conf, QStringLiteral("RemoteServicePort")).toUInt();
    if (port > 0 && port <= 65535)
        return static_cast<quint16>(port);
    const QString name = FirebirdConfValue(conf, QStringLiteral("RemoteServiceName"));
    return servicePort(name.isEmpty() ? QString::fromLatin1(StandardService) : name);
}

std::optional<quint16> portOf(const QString& text) {
    if (text.isEmpty())
        return configuredPort();
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok)
        return servicePort(text);
    if (port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

// "host", "host<sep>port", "[v6]" or "[v6]<sep>port".
std::optional<Route> splitHost(const QString& text, QChar separator) {
    QString host = text;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype end = text.indexOf(QLatin1Char(']'));
        if (end < 0)
            return std::nullopt;
        host = text.mid(1, end - 1);
        const QString rest = text.mid(end + 1);
        if (!rest.isEmpty() && !rest.startsWith(separator))
            return std::nullopt;
        port = rest.mid(1);
    } else if (const qsizetype at = text.indexOf(separator); at >= 0) {
        host = text.left(at);
        port = text.mid(at + 1);
    }
    const std::optional<quint16> number = portOf(port);
    if (host.isEmpty() || !number)
        return std::nullopt;
    return Route{host, *number};
}

// The two spellings the client library reads: "host/port:" before a path,
// and "inet://host:port/" (inet4, inet6 alike).
std::optional<Route> routeOf(const QString& prefix) {
    for (const char* scheme : {"inet://", "inet4://", "inet6://"}) {
        const QLatin1String name(scheme);
        if (prefix.startsWith(name, Qt::CaseInsensitive)) {
            const QString rest = prefix.mid(name.size());
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            return splitHost(slash < 0 ? rest : rest.left(slash), QLatin1Char(':'));
        }
    }
    if (!prefix.endsWith(QLatin1Char(':')))
        return std::nullopt;
    return splitHost(prefix.chopped(1), QLatin1Char('/'));
}

// The loopback addresses a host name or literal stands for; none for
// another machine.
QList<sockaddr_storage> loopbackAddresses(const QString& host, quint16 port) {
    sockaddr_storage v4{};
    auto* in4 = reinterpret_cast<sockaddr_in*>(&v4);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(port);
    sockaddr_storage v6{};
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&v6);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        in6->sin6_addr = in6addr_loopback;
        return {v4, v6};
    }
    const QByteArray text = host.toLatin1();
    if (::inet_pton(AF_INET, text.constData(), &in4->sin_addr) == 1)
        return (ntohl(in4->sin_addr.s_addr) >> 24) == 127 ? QList<sockaddr_storage>{v4}
                                                          : QList<sockaddr_storage>{};
    if (::inet_pton(AF_INET6, text.constData(), &in6->sin6_addr) == 1)
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) ? QList<sockaddr_storage>{v6}
                                                     : QList<sockaddr_storage>{};
    return {};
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

} // namespace

bool LoopbackServerAbsent(const QString& prefix) {
    const std::optional<Route> route = routeOf(prefix.trimmed());
    if (!route)
        return false;
    const QList<sockaddr_storage> addresses = loopbackAddresses(route->host, route->port);
    if (addresses.isEmpty())
        return false;
    for (const sockaddr_storage& address : addresses)
        if (knock(address) != Answer::Refused)
            return false;
    return true;
}
