/*
 * Reads the two server addresses from the [Internet] section of the options file and accepts only
 * a bare http or https host; it also builds page addresses on them. setting() falls back to a
 * built-in address when a value is missing or rejected. IsServerSet and ServerNotSetText let
 * callers show a hint instead of contacting a placeholder host.
 */
#include "WebServers.h"

#include "IniFile.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <cstdio>

namespace {

const char* const DefaultWebServer = "https://www.quorvane.example";
const char* const DefaultUpdateServer = "https://update.quorvane.example";

QUrl setting(const char* key, const char* fallback) {
    const TMemIniFile ini(OptionsFile());
    const QString value = ini.ReadString(QStringLiteral("Internet"), QLatin1String(key), QString()).trimmed();
    // An empty QUrl fallback marks a rejected value, so it can be told apart from a valid one.
    const QUrl address = ServerAddress(value, QUrl());
    if (!address.isEmpty())
        return address;
    if (!value.isEmpty())
        std::fprintf(stderr, "Options.INI [Internet] %s is no http or https server address; %s is used.\n",
                     key, fallback);
    return QUrl(QLatin1String(fallback));
}

} // namespace

QUrl ServerAddress(const QString& setting, const QUrl& fallback) {
    QString text = setting.trimmed();
    if (text.isEmpty())
        return fallback;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return fallback;
    return url;
}

bool IsServerSet(const QUrl& server) {
    const QString host = server.host().toLower();
    return !host.isEmpty() && host != QLatin1String("example") && !host.endsWith(QLatin1String(".example"));
}

QString ServerNotSetText(const QString& key) {
    QString text;
    // Any failure while reading the localized text falls back to the built-in English sentence; %1
    // takes the key.
    try {
        text = LocalizedText(QStringLiteral("ServerNotSet"));
    } catch (...) {
    }
    if (text.isEmpty())
        text = QStringLiteral(
            "No server address is set for this. Write it in the settings file Options.ini, "
            "section [Internet], key %1 (an address beginning with http:// or https://), and start "
            "the program again.");
    return text.arg(key);
}

QUrl WebServerAddress() {
    return setting("WebServer", DefaultWebServer);
}

QUrl UpdateServerAddress() {
    return setting("UpdateServer", DefaultUpdateServer);
}

QUrl ServerPage(const QUrl& server, const QString& path) {
    QUrl page = server;
    page.setPath(path);
    return page;
}
