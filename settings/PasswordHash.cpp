/*
 * Builds and checks password records. A record joins the scheme name, the iteration count, a
 * random salt and the PBKDF2 key with "$". Checking parses the record and derives the key again
 * from the typed text, using the record's own salt and count. Because the count comes from the
 * record, a record made with another PasswordIterations still verifies.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// Above this a stored record could make the start-up hang for minutes.
constexpr int MaxIterations = 10'000'000;

QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyBytes);
}

struct Record {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// Exactly four parts are needed, and base64 has no "$", so a salt or key cannot split. Decoding
// aborts on any bad character; the salt must not be empty and the key must have 32 bytes.
bool parse(const QString& text, Record& record) {
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    record.iterations = parts[1].toInt(&ok);
    if (!ok || record.iterations < 1 || record.iterations > MaxIterations)
        return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != KeyBytes)
        return false;
    record.salt = salt.decoded;
    record.key = key.decoded;
    return true;
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Every byte is visited whatever differs. The size check above never fails in PasswordMatches,
    // since both the derived key and a parsed key have 32 bytes.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString MakePasswordRecord(const QString& password) {
    if (password.isEmpty())
        return {};
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as 16 / 4 = 4 random 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          SaltBytes / sizeof(quint32));
    const QByteArray key = deriveKey(password, salt, PasswordIterations);
    return QStringList{Scheme, QString::number(PasswordIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool IsPasswordRecord(const QString& text) {
    Record record;
    return parse(text, record);
}

bool PasswordMatches(const QString& typed, const QString& record) {
    Record r;
    if (!parse(record, r))
        return false;
    return sameBytes(deriveKey(typed, r.salt, r.iterations), r.key);
}
