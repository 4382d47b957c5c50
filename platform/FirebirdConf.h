// Reading a firebird.conf the way the Firebird 3 client and engine read it.
#pragma once

#include <QByteArray>
#include <QString>

// The value of `key` in the text of a firebird.conf: the first line that
// sets it wins (names in any case, "#" starts a comment); empty when no line
// sets it.
QString FirebirdConfValue(const QByteArray& text, const QString& key);

// The configuration the client library of this process reads:
// $FIREBIRD/firebird.conf. Null when FIREBIRD is not set, because then the
// library reads the one of its own installation.
QByteArray ClientFirebirdConf();
