/*
 * Turns a font charset number into a code page name, decodes bytes as UTF-8 or else in that code
 * page, and reads and writes whole text files. Every write goes out as UTF-8 through ReplaceFile.
 */
#include "TextEncoding.h"

#include "FileReplace.h"

#include <QFile>
#include <QStringDecoder>

QString CodePageForCharset(int charset) {
    switch (charset) {
    case 128:
        return QStringLiteral("Shift_JIS");
    case 129:
        return QStringLiteral("windows-949");
    case 134:
        return QStringLiteral("GBK");
    case 136:
        return QStringLiteral("Big5");
    case 161:
        return QStringLiteral("windows-1253");
    case 162:
        return QStringLiteral("windows-1254");
    case 163:
        return QStringLiteral("windows-1258");
    case 177:
        return QStringLiteral("windows-1255");
    case 178:
        return QStringLiteral("windows-1256");
    case 186:
        return QStringLiteral("windows-1257");
    case 204:
        return QStringLiteral("windows-1251");
    case 222:
        return QStringLiteral("windows-874");
    case 238:
        return QStringLiteral("windows-1250");
    default:
        return QStringLiteral("windows-1252");
    }
}

QString DecodeText(const QByteArray& bytes, const QString& codePage) {
    QByteArray data = bytes;
    // A UTF-8 byte order mark is dropped before decoding, so the text never starts with it.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // Bytes that are not valid UTF-8 leave the decoder in error, and the code page is tried
    // instead.
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy(codePage.toLatin1().constData());
    // A code page name that Qt's decoder does not know falls back to Latin-1, which never fails.
    if (!legacy.isValid())
        return QString::fromLatin1(data);
    return legacy.decode(data);
}

QString ReadTextFile(const QString& path, bool* ok, const QString& codePage) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    // A file that cannot be opened gives a null string.
    return opened ? DecodeText(file.readAll(), codePage) : QString();
}

bool WriteTextFile(const QString& path, const QString& text, QString* error) {
    // toUtf8 adds no byte order mark.
    return ReplaceFile(path, text.toUtf8(), FileAccess::AsBefore, error);
}

bool WriteOwnerOnlyTextFile(const QString& path, const QString& text, QString* error) {
    return ReplaceFile(path, text.toUtf8(), FileAccess::OwnerOnly, error);
}
