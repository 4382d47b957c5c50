// Fetching language files from the maker's web server: the list of
// languages and one language file, over HTTP or HTTPS through Qt Network.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The folder of language files on the maker's web server (the setting
// Options.INI [Internet] WebServer); it ends with "/".
QUrl LanguageServerFolder();

// GETs `url` (see HttpGet). True with the body for a complete answer with
// status 200; false for anything else.
bool FetchFile(const QUrl& url, QByteArray& body);

// The list of languages on the server. Throws std::runtime_error when it
// cannot be fetched.
QStringList FetchLanguageList();

// Fetches `name`.lang from the server into `target`. The file is replaced
// only by a complete answer; a failure leaves it as it was and throws
// std::runtime_error, as does a name that is not plain.
void DownloadLanguageFile(const QString& name, const QString& target);
