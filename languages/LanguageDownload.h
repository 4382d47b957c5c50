// Fetching language files from the maker's web server: the list of
// languages and one language file, over HTTP or HTTPS through Qt Network.
#pragma once

#include "HttpGet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The folder of language files on the maker's web server (the setting
// Options.INI [Internet] WebServer); it ends with "/".
QUrl LanguageServerFolder();

#include <stdexcept>

// A language list or file is never larger than this.
constexpr qint64 LanguageDownloadLimit = 4 * 1024 * 1024;

// A download that did not happen, with what to tell the user (empty when the
// user cancelled it and nothing is to be said).
class EDownloadFailure : public std::runtime_error {
public:
    explicit EDownloadFailure(const QString& userText);
    QString UserText;
};

// GETs `url` (see HttpGet) within the language limits. The answer's body is
// in `body` only when it is complete.
HttpAnswer FetchFile(const QUrl& url);

// The list of languages on the server. Throws EDownloadFailure when it
// cannot be fetched, also when no web server is set.
QStringList FetchLanguageList();

// Fetches `name`.lang from the server into `target`. The file is replaced
// only by a complete answer that reads as a language file, and keeps the
// texts of the file there that the new one lacks; a failure leaves it as it was and throws
// (EDownloadFailure, EFileWriteError, std::runtime_error for a name that is
// not plain).
void DownloadLanguageFile(const QString& name, const QString& target);

// Tells the user why a download failed: in plain words where that is known,
// nothing when the user cancelled it, else the "DownloadError" text.
void TellDownloadFailure(const std::exception& failure);
