#pragma once

#include <QString>

// What listens on this machine where a connection prefix leads.
enum class LocalServer {
    // Another machine, or a name the client library opens as a file: the
    // library decides.
    NotLocal,
    // Nothing listens: the client library would be refused too.
    Absent,
    // The listener belongs to root, to the account the packaged server runs
    // as (firebird) or to this user.
    Trusted,
    // The listener belongs to another account, or its owner cannot be read:
    // whatever listens there would receive the login and the client data.
    OtherAccount,
};

struct LocalServerCheck {
    LocalServer server = LocalServer::NotLocal;
    quint16 port = 0;
};

// A connection prefix (or a whole database name) that leads to a database
// server on this very machine ("localhost:", "127.0.0.1/3051:",
// "inet://[::1]:3050/", a name or an address of one of its interfaces, or
// no host at all, which the client library takes for this machine's name)
// is checked in microseconds, before the client library would send
// anything there: whether a socket listens on its port, and whose it is
// (the kernel's socket tables; a knock on the port where they cannot be
// read). The host is read as the client library reads it; the port is the
// prefix's own, looked up as the library does, else the standard service's
// (gds_db, 3050 where the services list lacks it). No configuration file
// decides it: the library is handed the route with that port written in
// (LibraryName).
LocalServerCheck CheckLocalServer(const QString& prefix);

// Why a database name is not handed to the client library.
struct RouteFault {
    enum class Kind {
        None,
        ColonInPath,              // a path holding ':', which the library reads as a server's name
        ServerOfAnotherAccount,   // a prefix to a listener of another account on `port`
    };
    Kind kind = Kind::None;
    quint16 port = 0;
};

// What RouteRefusal finds, for words in the user's language.
RouteFault FindRouteFault(const QString& name);
// RouteRefusal's English words for `fault` of `name`; empty for None.
QString RouteFaultWords(const QString& name, const RouteFault& fault);

// Why the client library must not be handed `name`, a database name as the
// program opens it (a path for the engine in this process, or a path after
// a server's prefix); empty when it may be. A path holding ':' is read by
// the library as a server's name and port before it; a prefix may lead to a
// listener of another account on this machine. A path goes to the engine
// in this process alone: the program's own Firebird root, which the library
// always reads, names no provider that would hand it elsewhere.
QString RouteRefusal(const QString& name);

// `name` as the client library is handed it: a path as it is; a name with
// a route with the host as written and the port CheckLocalServer checked
// ("localhost:/a.fdb" is "localhost/3050:/a.fdb", "inet://[::1]/a.fdb"
// is "inet://[::1]:3050/a.fdb"), so that the library connects where the
// owner was checked, whatever port its configuration would take.
QString LibraryName(const QString& name);
