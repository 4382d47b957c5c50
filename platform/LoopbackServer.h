#pragma once

#include <QString>

// A connection prefix that names a database server on this very machine
// ("localhost:", "127.0.0.1/3051:", "inet://[::1]:3050/") can be checked
// in microseconds: when nothing accepts a connection on its port, the
// client library would be refused too, after working out its login keys.
// True only then. The port is the one the client library would use: the
// prefix's own, a service name looked up as the library does, else the
// RemoteServicePort or RemoteServiceName of the firebird.conf the library
// reads ($FIREBIRD). A prefix naming another host, a port that cannot be
// known so (no $FIREBIRD, an unknown service name) or a port that does not
// answer at once leaves the decision to the client library.
bool LoopbackServerAbsent(const QString& prefix);
