// The addresses of the maker's web server (the internet pages and the about
// box's link) and of the update server. They are settings, so a clinic can
// point them elsewhere: Options.INI [Internet] WebServer and UpdateServer,
// each "http://" or "https://" with a host and, when needed, a port.
#pragma once

#include <QString>
#include <QUrl>

// The web server, e.g. https://www.quorvane.example (no trailing separator).
QUrl WebServerAddress();
// The update server.
QUrl UpdateServerAddress();
// The address a setting names: a bare host is reached by http; a value that
// is no http or https address of a host alone (with no path, query, user or
// password) gives `fallback`.
QUrl ServerAddress(const QString& setting, const QUrl& fallback);
// Whether `server` is one the user set: the shipped settings name
// placeholders under the reserved top-level domain "example".
bool IsServerSet(const QUrl& server);
// "No web server is set: ... [Internet] <key> ..." in the current language,
// for `key` "WebServer" or "UpdateServer".
QString ServerNotSetText(const QString& key);

// `path` ("/manual/Z6") on `server`.
QUrl ServerPage(const QUrl& server, const QString& path);
