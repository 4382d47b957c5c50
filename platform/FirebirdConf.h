// Reading a firebird.conf the way the Firebird 3 client and engine read it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The value of `key` in the text of a firebird.conf: the first line that
// sets it wins (names in any case, "#" starts a comment); empty when no line
// sets it.
QString FirebirdConfValue(const QByteArray& text, const QString& key);

// The configuration the client library of this process reads:
// $FIREBIRD/firebird.conf, else (FIREBIRD not set) the one of the system's
// installation the library was built for. Empty when the file cannot be
// read: the library then takes its defaults, as it does for a key no line
// sets.
QByteArray ClientFirebirdConf();

// The providers the client library asks for a database name, in its order
// ("Providers", with the library's default when no line sets it).
QStringList ClientProviders();
