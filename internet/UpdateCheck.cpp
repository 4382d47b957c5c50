/*
 * Checks the update server for a newer version and saves its files without starting them.
 * RunUpdate clears old update files from the target folder, fetches update.ini through the
 * dialog's proxy, reads its version with versionIn and compares it with the options file's version
 * through CompareVersions. Only when the remote version is newer are update.bat and update.exe
 * fetched and saved. Each failure ends in one error box and a false result.
 */
#include "UpdateCheck.h"

#include "Dialogs.h"
#include "FileReplace.h"
#include "HttpGet.h"
#include "IniFile.h"
#include "Paths.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UpdateForm.h"
#include "UserDataFolder.h"
#include "WebServers.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// One GET, named as the program that asks.
HttpAnswer fetch(QNetworkAccessManager& network, const QUrl& url) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    // The user agent carries the running version; with no shell window the version part is empty.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Tavik/%1").arg(Shell() ? Shell()->VersionText : QString()));
    return HttpGet(network, request);
}

bool save(const QString& path, const QByteArray& bytes) {
    return ReplaceFile(path, bytes);
}

void tellFailure(const QString& what, const QString& reason) {
    Dialogs::MessageDlg(LocalizedText(QStringLiteral("UpdateFailed")) + QLatin1Char('\n') + what +
                            QStringLiteral(": ") + reason,
                        DialogKind::Error, QMessageBox::Ok);
}

// The [settings] version of an update.ini.
QString versionIn(const QByteArray& updateIni) {
    // The downloaded bytes are parsed through a temporary file because the ini reader takes a
    // path; an unusable temporary folder or a failed write gives version "1".
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.ini"));
    if (!dir.isValid() || !save(path, updateIni))
        return QStringLiteral("1");
    return TMemIniFile(path).ReadString(QStringLiteral("settings"), QStringLiteral("version"),
                                        QStringLiteral("1"));
}

// The leading number of a version part, or -1 when it has none.
qlonglong leadingNumber(const QString& part, QString* rest) {
    qsizetype digits = 0;
    // At most 18 digits are read, so the value always fits in a qlonglong. "12rc" gives 12 with
    // rest "rc", and "rc" gives -1, which is below any number.
    while (digits < part.size() && digits < 18 && part[digits].isDigit())
        ++digits;
    *rest = part.mid(digits);
    return digits ? part.left(digits).toLongLong() : -1;
}

} // namespace

int CompareVersions(const QString& a, const QString& b) {
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = i < left.size() ? left[i] : QStringLiteral("0");
        const QString r = i < right.size() ? right[i] : QStringLiteral("0");
        QString lRest;
        QString rRest;
        const qlonglong ln = leadingNumber(l, &lRest);
        const qlonglong rn = leadingNumber(r, &rRest);
        // Numbers decide first: "1.10" beats "1.9" because 10 > 9, and "1.rc" is older than "1.0"
        // because -1 < 0. A missing part counts as "0", so "2" equals "2.0".
        if (ln != rn)
            return ln < rn ? -1 : 1;
        // Equal numbers then compare their suffixes ignoring case, so "1.2a" is older than "1.2b".
        if (const int c = QString::compare(lRest, rRest, Qt::CaseInsensitive))
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool RunUpdate(TUpdateForm* form, const QString& base, const QString& folder) {
    if (!IsServerSet(QUrl(base))) {
        Dialogs::MessageDlg(ServerNotSetText(QStringLiteral("UpdateServer")), DialogKind::Information,
                            QMessageBox::Ok);
        return false;
    }
    const QDir dir(folder);
    // Update files left by an earlier run are removed before anything is fetched, so the folder
    // holds only what this run saves.
    for (const char* name : {"update.ini", "update.exe", "update.bat"})
        QFile::remove(ResolvePath(folder, QLatin1String(name)));
    const QString local =
        TMemIniFile(OptionsFile())
            .ReadString(QStringLiteral("settings"), QStringLiteral("version"), QStringLiteral("1"));

    QNetworkAccessManager network;
    // An empty proxy server, which FormClose leaves when the proxy box is unchecked, means a
    // direct connection.
    if (form->ProxyServer.isEmpty())
        network.setProxy(QNetworkProxy::NoProxy);
    else
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, form->ProxyServer, quint16(form->ProxyPort),
                                       form->ProxyUser, form->ProxyPassword));

    if (!QDir().mkpath(folder)) {
        tellFailure(folder, LocalizedText(QStringLiteral("UpdateFolderNotWritable")));
        return false;
    }
    const QUrl iniUrl(base + QStringLiteral("update/update.ini"));
    const HttpAnswer ini = fetch(network, iniUrl);
    if (!ini.complete) {
        tellFailure(iniUrl.toString(), ini.error);
        return false;
    }
    if (!save(dir.filePath(QStringLiteral("update.ini")), ini.body)) {
        tellFailure(folder, LocalizedText(QStringLiteral("UpdateFolderNotWritable")));
        return false;
    }
    form->RemoteVersion = versionIn(ini.body);
    // Equal versions count as up to date; update.ini stays saved in the folder either way.
    if (CompareVersions(local, form->RemoteVersion) >= 0) {
        Dialogs::MessageDlg(LocalizedText(QStringLiteral("UpdateNone")) + QLatin1Char(' ') + local,
                            DialogKind::Information, QMessageBox::Ok);
        return false;
    }
    for (const char* name : {"update.bat", "update.exe"}) {
        const QUrl url(base + QStringLiteral("update/") + QLatin1String(name));
        const HttpAnswer file = fetch(network, url);
        if (!file.complete) {
            tellFailure(url.toString(), file.error);
            return false;
        }
        if (!save(dir.filePath(QLatin1String(name)), file.body)) {
            tellFailure(folder, LocalizedText(QStringLiteral("UpdateFolderNotWritable")));
            return false;
        }
    }
    Dialogs::MessageDlg(LocalizedText(QStringLiteral("UpdateFound")) + QLatin1Char(' ') +
                            form->RemoteVersion + QLatin1Char('\n') +
                            LocalizedText(QStringLiteral("UpdateSavedIn")) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(dir.absolutePath()),
                        DialogKind::Information, QMessageBox::Ok);
    return true;
}
