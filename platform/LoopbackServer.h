#pragma once

#include <QString>

// A connection prefix that names a database server on this very machine
// ("localhost:", "127.0.0.1/3051:", "inet://[::1]:3050/") can be checked
// in microseconds: when nothing accepts a connection on its port, the
// client library would be refused too, after working out its login keys.
// True only then; a prefix naming another host, a port given by a service
// name or a port that does not answer at once leaves the decision to the
// client library.
bool LoopbackServerAbsent(const QString& prefix);
