/*
 * Tests the password records: MakePasswordRecord turns a password into a text record,
 * IsPasswordRecord checks a record's shape, and PasswordMatches checks a typed password against a
 * record. As the helper below builds it, a record is four dollar-separated fields: the scheme
 * name, the iteration count, the base64 salt and the base64 key. The tests cover exact matching,
 * the empty password, a known-answer derivation, and malformed records, each of which must match
 * nothing.
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds a record from chosen parts instead of a random salt, so a test can use a known key or
// break one field on purpose; record(1, "salt", key) gives "pbkdf2-sha256$1$" followed by the two
// base64 fields.
QString record(int iterations, const QByteArray& salt, const QByteArray& key) {
    return QStringList{QStringLiteral("pbkdf2-sha256"), QString::number(iterations),
                       QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

} // namespace

TEST(PasswordHash, RecordMatchesItsPasswordOnlyAndNeverHoldsIt) {
    const QString r = MakePasswordRecord(QStringLiteral("Grüße 42"));
    EXPECT_TRUE(IsPasswordRecord(r));
    EXPECT_FALSE(r.contains(QStringLiteral("Grüße")));
    EXPECT_TRUE(r.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordIterations)));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Grüße 42"), r));
    // Near misses must fail: different case, a trailing blank, a dropped character and the empty
    // string. So PasswordMatches compares the whole text exactly, without trimming.
    for (const char* other : {"grüße 42", "Grüße 42 ", "Grüße 4", ""})
        EXPECT_FALSE(PasswordMatches(QString::fromUtf8(other), r)) << other;
    // A fresh salt each time: the same password never gives the same record.
    EXPECT_NE(MakePasswordRecord(QStringLiteral("Grüße 42")), r);
}

TEST(PasswordHash, NoPasswordGivesNoRecordAndMatchesNothing) {
    // An empty password gives an empty record, and an empty record matches neither an empty nor a
    // non-empty password, so typing nothing can never satisfy a missing password.
    EXPECT_TRUE(MakePasswordRecord(QString()).isEmpty());
    EXPECT_FALSE(PasswordMatches(QString(), QString()));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("x"), QString()));
}

TEST(PasswordHash, DerivationIsStandardPbkdf2Sha256) {
    // RFC 7914, section 11: P = "passwd", S = "salt", c = 1.
    const QByteArray key =
        QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    // One iteration and the literal salt bytes, so a match shows that PasswordMatches derives the
    // key the standard way and compares all of it; "passwe", one letter off, must fail.
    const QString r = record(1, "salt", key);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("passwd"), r));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("passwe"), r));
}

TEST(PasswordHash, MalformedRecordsMatchNothing) {
    // A 32-byte key has the length the known-answer key above has, so only the field under test
    // makes a case invalid; "short key" uses 16 bytes to show that a shorter key is refused.
    const QByteArray key(32, 'k');
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"clear text", QStringLiteral("secret")},
        {"other scheme", QStringLiteral("md5$1$c2FsdA==$") + QString::fromLatin1(key.toBase64())},
        {"no iterations", record(0, "salt", key)},
        {"absurd iterations", record(2'000'000'000, "salt", key)},
        {"iterations not a number",
         QStringLiteral("pbkdf2-sha256$many$c2FsdA==$") + QString::fromLatin1(key.toBase64())},
        {"empty salt", record(1, QByteArray(), key)},
        {"short key", record(1, "salt", QByteArray(16, 'k'))},
        {"bad base64", QStringLiteral("pbkdf2-sha256$1$c2F*dA==$") + QString::fromLatin1(key.toBase64())},
        {"extra field", record(1, "salt", key) + QStringLiteral("$x")},
    };
    // Every case must fail the shape check and the match alike, so a record refused by
    // IsPasswordRecord can never let a password through. The limits covered include 0 and
    // 2,000,000,000 iterations, an empty salt, a 16-byte key, bad base64 and a fifth field.
    for (const auto& c : cases) {
        EXPECT_FALSE(IsPasswordRecord(c.text)) << c.name;
        EXPECT_FALSE(PasswordMatches(QStringLiteral("secret"), c.text)) << c.name;
    }
}
