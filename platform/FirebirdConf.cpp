/*
 * Reads keys from the text of a firebird.conf, finds that file through FIREBIRD or the built-in
 * root, and derives the client's provider list from its "Providers" key.
 */
#include "FirebirdConf.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

QString FirebirdConfValue(const QByteArray& text, const QString& key) {
    for (QByteArray line : text.split('\n')) {
        // The comment is cut before '=' is searched, so "#Providers = X" sets nothing.
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        // The first line whose trimmed name equals the key, ignoring case, returns at once, so
        // later lines setting the same key are ignored.
        if (QString::fromUtf8(line.left(equals).trimmed()).compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return QString();
}

QByteArray ClientFirebirdConf() {
    // A FIREBIRD variable that is set but empty counts as unset.
    const QString root = qEnvironmentVariableIsEmpty("FIREBIRD") ? QStringLiteral(TAVIK_FIREBIRD_SYSTEM_ROOT)
                                                                 : qEnvironmentVariable("FIREBIRD");
    QFile conf(root + QStringLiteral("/firebird.conf"));
    return conf.open(QIODevice::ReadOnly) ? conf.readAll() : QByteArray("");
}

QStringList ClientProviders() {
    QString providers = FirebirdConfValue(ClientFirebirdConf(), QStringLiteral("Providers"));
    if (providers.isEmpty())
        providers = QStringLiteral("Remote, Engine12, Loopback");
    // Names are parted by commas, semicolons or blanks.
    return providers.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
}
