#include "LanguageDownload.h"

#include "ClientUnit.h"
#include "DatabaseFailure.h"
#include "Dialogs.h"
#include "FileReplace.h"
#include "HttpGet.h"
#include "IniFile.h"
#include "LanguageFile.h"
#include "ULocalization.h"
#include "UserDataFolder.h"
#include "WebServers.h"

#include <QNetworkAccessManager>

QUrl LanguageServerFolder() {
    return ServerPage(WebServerAddress(), QStringLiteral("/doneANSI/Programms/Z6/"));
}

EDownloadFailure::EDownloadFailure(const QString& userText)
    : std::runtime_error(userText.toStdString()), UserText(userText) {}

HttpAnswer FetchFile(const QUrl& url) {
    QNetworkAccessManager network;
    HttpLimits limits;
    limits.maxBytes = LanguageDownloadLimit;
    limits.deadlineMs = 60000;
    return HttpGet(network, QNetworkRequest(url), limits);
}

namespace {

// The body of a complete answer; otherwise what went wrong, in the user's
// words.
QByteArray fetched(const QUrl& url) {
    if (!IsServerSet(WebServerAddress()))
        throw EDownloadFailure(ServerNotSetText(QStringLiteral("WebServer")));
    HttpAnswer answer = FetchFile(url);
    if (answer.outcome == HttpAnswer::Outcome::Cancelled)
        throw EDownloadFailure(QString());
    if (answer.outcome == HttpAnswer::Outcome::TooLarge || answer.outcome == HttpAnswer::Outcome::TooSlow)
        throw EDownloadFailure(LocalizedText(QStringLiteral("DownloadError")) + QLatin1Char('\n') +
                               url.toDisplayString() + QStringLiteral(": ") + answer.error);
    if (!answer.complete)
        throw EDownloadFailure(LocalizedText(QStringLiteral("DownloadError")));
    return std::move(answer.body);
}

// The downloaded file as it is to be stored over `target`: byte for byte,
// with the texts of the file there that the download lacks added (as UTF-8),
// so that replacing a language's texts never loses a text the new file has
// no word for.
QByteArray keepingMissingTexts(const QByteArray& body, const QString& target) {
    bool exists = false;
    const QStringList old = ReadLanguageLines(target, &exists);
    if (!exists)
        return body;
    const QStringList incoming = LanguageLinesFromBytes(body);
    const QStringList merged = WithMissingKeys(incoming, old);
    if (merged == incoming)
        return body;
    return (merged.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

QStringList FetchLanguageList() {
    return ParseLanguageList(fetched(LanguageServerFolder()));
}

void DownloadLanguageFile(const QString& name, const QString& target) {
    if (!IsPlainLanguageName(name))
        throw std::runtime_error("not a language name");
    const QUrl url = LanguageServerFolder().resolved(
        QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name + QStringLiteral(".lang")))));
    const QByteArray body = fetched(url);
    // A server may send anything (a page of its own, an error text, noise):
    // only a language file may take the place of one.
    if (!IsLanguageFileText(body))
        throw EDownloadFailure(
            ProgramText(QStringLiteral("LanguageFileRefused"),
                        QStringLiteral("What %1 sent is no language file; nothing was stored."))
                .arg(url.toDisplayString()));
    QString error;
    if (!ReplaceFile(target, keepingMissingTexts(body, target), FileAccess::AsBefore, &error))
        throw EFileWriteError(target, error);
}

void TellDownloadFailure(const std::exception& failure) {
    if (const auto* download = dynamic_cast<const EDownloadFailure*>(&failure)) {
        if (!download->UserText.isEmpty())
            Dialogs::ShowMessage(download->UserText);
        return;
    }
    if (const auto* file = dynamic_cast<const EFileWriteError*>(&failure)) {
        Dialogs::ShowMessage(FileWriteFailureText(*file));
        return;
    }
    Dialogs::ShowMessage(LocalizedText(QStringLiteral("DownloadError")));
}
