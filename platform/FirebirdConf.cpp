#include "FirebirdConf.h"

#include <QFile>
#include <QList>

QString FirebirdConfValue(const QByteArray& text, const QString& key) {
    for (QByteArray line : text.split('\n')) {
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        if (QString::fromUtf8(line.left(equals).trimmed()).compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return QString();
}

QByteArray ClientFirebirdConf() {
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        return QByteArray();
    QFile conf(qEnvironmentVariable("FIREBIRD") + QStringLiteral("/firebird.conf"));
    return conf.open(QIODevice::ReadOnly) ? conf.readAll() : QByteArray("");
}
