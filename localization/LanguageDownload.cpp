#include "LanguageDownload.h"

#include "IniFile.h"
#include "LanguageFile.h"
#include "UserDataFolder.h"
#include "WebServers.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <stdexcept>

namespace {

constexpr int TransferTimeoutMs = 30000;

} // namespace

QUrl LanguageServerFolder() {
    return ServerPage(WebServerAddress(), QStringLiteral("/doneANSI/Programms/Z6/"));
}

bool HttpGet(const QUrl& url, QByteArray& body) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    body = reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool complete = reply->error() == QNetworkReply::NoError &&
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                          (!length.isValid() || length.toLongLong() == body.size());
    reply->deleteLater();
    return complete;
}

QStringList FetchLanguageList() {
    QByteArray body;
    if (!HttpGet(LanguageServerFolder(), body))
        throw std::runtime_error("the language list could not be fetched");
    return ParseLanguageList(body);
}

void DownloadLanguageFile(const QString& name, const QString& target) {
    if (!IsPlainLanguageName(name))
        throw std::runtime_error("not a language name");
    const QUrl url = LanguageServerFolder().resolved(
        QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name + QStringLiteral(".lang")))));
    QByteArray body;
    if (!HttpGet(url, body))
        throw std::runtime_error("the language file could not be fetched");
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw std::runtime_error("the language file could not be stored");
}
