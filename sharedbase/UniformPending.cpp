/*
 * Tracks the clients waiting for their push in UNIFORM_PENDING, each with whether it is new and
 * the packed shared row its first change started from. It also keeps, in UNIFORM_DELIVERED, what
 * this seat's pushes gave the shared base, so that a later pull can tell what another seat
 * overwrote. Two text files in the user data folder take part as well: the older pending list,
 * adopted once into the table, and the list of clients already reported to the user. PackedValues
 * and UnpackedValues encode the blobs with QDataStream.
 */
#include "UniformPending.h"

#include "Database.h"
#include "TextEncoding.h"
#include "UserDataFolder.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlQuery>
#include <cstdio>
#include <optional>

namespace {

// Where an older version listed the clients waiting for their push.
const char* const PendingFile = "UniformPending.txt";
const char* const PendingTable = "UNIFORM_PENDING";
const char* const ReportedFile = "UniformPendingReported.txt";
const char* const DeliveredTable = "UNIFORM_DELIVERED";

QSqlQuery run(TIBDatabase* db, const QString& sql, const QVariantList& binds = {}) {
    return RunStatement(db, sql, binds, QStringLiteral("Cannot synchronise the client base"));
}

// The keys a list holds, none when it is missing; nothing when it is there
// but cannot be read, so that it is neither replaced nor removed unread.
std::optional<QStringList> readKeys(const char* file) {
    // Blank lines are dropped by the split, so a trailing newline adds no empty key.
    const QString path = UserDataFile(QLatin1String(file));
    bool read = false;
    const QString text = ReadTextFile(path, &read);
    if (!read && QFileInfo::exists(path)) {
        std::fprintf(stderr, "Tavik: shared client base: cannot read %s; it is left as it is\n",
                     qPrintable(path));
        std::fflush(stderr);
        return std::nullopt;
    }
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The list stays as it was when the disk refuses it; the user may then be
// told of a client again, and the reason goes to the standard error stream.
void writeKeys(const char* file, const QStringList& keys) {
    const QString path = UserDataFile(QLatin1String(file));
    QString error;
    // An empty list is written as empty text, not a lone newline; otherwise every key ends with a
    // newline.
    if (!WriteTextFile(path, keys.isEmpty() ? QString() : keys.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                       &error)) {
        std::fprintf(stderr, "Tavik: shared client base: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(error));
        std::fflush(stderr);
    }
}

} // namespace

QByteArray PackedValues(const QVariantMap& values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << values;
    return bytes;
}

QVariantMap UnpackedValues(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    QVariantMap row;
    in >> row;
    // Trailing bytes after the map count as damage too, so only a blob holding exactly one map is
    // accepted.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return row;
}

QStringList PendingPushes(TIBDatabase* local) {
    QSqlQuery q = run(local, QStringLiteral("SELECT \"CODE_CLIENT\" FROM \"%1\" ORDER BY \"CODE_CLIENT\"")
                                 .arg(QLatin1String(PendingTable)));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

// A new client, or an empty row, stores a null SHARED_ROW, which PendingSharedRow reads back as an
// empty map.
void RecordPendingPush(TIBDatabase* local, const QString& key, bool newClient, const QVariantMap& sharedRow) {
    // A client already waiting keeps what it was: new stays new, and the
    // row read before its first change stays the one its push compares with.
    run(local,
        QStringLiteral("MERGE INTO \"%1\" P USING (SELECT CAST(? AS VARCHAR(255)) K, CAST(? AS SMALLINT) N, "
                       "CAST(? AS BLOB SUB_TYPE 0) R FROM RDB$DATABASE) S ON P.\"CODE_CLIENT\" = S.K "
                       "WHEN NOT MATCHED THEN INSERT (\"CODE_CLIENT\", \"NEW_CLIENT\", \"SHARED_ROW\") "
                       "VALUES (S.K, S.N, S.R)")
            .arg(QLatin1String(PendingTable)),
        {key, newClient ? 1 : 0,
         newClient || sharedRow.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>())
                                          : PackedValues(sharedRow)});
}

QVariantMap PendingSharedRow(TIBDatabase* local, const QString& key) {
    QSqlQuery q = run(local,
                      QStringLiteral("SELECT \"SHARED_ROW\" FROM \"%1\" WHERE \"CODE_CLIENT\" = ?")
                          .arg(QLatin1String(PendingTable)),
                      {key});
    // A damaged record is as good as none: the push then keeps this seat's row.
    return q.next() && !q.value(0).isNull() ? UnpackedValues(q.value(0).toByteArray()) : QVariantMap();
}

void RemovePendingPush(TIBDatabase* local, const QString& key) {
    run(local,
        QStringLiteral("DELETE FROM \"%1\" WHERE \"CODE_CLIENT\" = ?").arg(QLatin1String(PendingTable)),
        {key});
    // Taking the client off the reported list means that, should it wait again later, the user is
    // told once more; a list that cannot be read is left untouched.
    std::optional<QStringList> reported = readKeys(ReportedFile);
    if (reported && reported->removeAll(key) > 0)
        writeKeys(ReportedFile, *reported);
}

bool IsNewPendingClient(TIBDatabase* local, const QString& key) {
    QSqlQuery q = run(local,
                      QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"CODE_CLIENT\" = ? AND \"NEW_CLIENT\" = 1")
                          .arg(QLatin1String(PendingTable)),
                      {key});
    return q.next();
}

// Each key is recorded as not new and without a shared row; a duplicate key in the file merges
// into the first. The file is removed only after the transaction returns, and an unreadable file
// is kept and nothing is recorded.
void AdoptPendingFile(TIBDatabase* local) {
    const QString path = UserDataFile(QLatin1String(PendingFile));
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QStringList> keys = readKeys(PendingFile);
    if (!keys)
        return;
    InOwnTransaction(local, [&] {
        for (const QString& key : *keys)
            RecordPendingPush(local, key);
    });
    QFile::remove(path);
}

// Example: with the list "A", key C is appended and written, giving true; key A gives false.
bool FirstReportOfPendingPush(const QString& key) {
    // A list that cannot be read does not know the client: the user is told.
    std::optional<QStringList> reported = readKeys(ReportedFile);
    if (!reported)
        return true;
    if (reported->contains(key))
        return false;
    *reported << key;
    writeKeys(ReportedFile, *reported);
    return true;
}

void ReplaceDeliveredChange(TIBDatabase* local, const QString& key, const DeliveredChange& change) {
    run(local,
        QStringLiteral("DELETE FROM \"%1\" WHERE \"CODE_CLIENT\" = ?").arg(QLatin1String(DeliveredTable)),
        {key});
    // A change holding nothing leaves the client with no row, so the delete alone clears it.
    if (!change.deleted && change.fields.isEmpty())
        return;
    run(local,
        QStringLiteral("INSERT INTO \"%1\" (\"CODE_CLIENT\", \"DELETED\", \"FIELDS\") "
                       "VALUES (?, ?, CAST(? AS BLOB SUB_TYPE 0))")
            .arg(QLatin1String(DeliveredTable)),
        {key, change.deleted ? 1 : 0, PackedValues(change.fields)});
}

QHash<QString, DeliveredChange> DeliveredChanges(TIBDatabase* local) {
    QSqlQuery q = run(local, QStringLiteral("SELECT \"CODE_CLIENT\", \"DELETED\", \"FIELDS\" FROM \"%1\"")
                                 .arg(QLatin1String(DeliveredTable)));
    QHash<QString, DeliveredChange> changes;
    while (q.next())
        changes.insert(q.value(0).toString(),
                       {q.value(1).toInt() != 0,
                        q.value(2).isNull() ? QVariantMap() : UnpackedValues(q.value(2).toByteArray())});
    return changes;
}

void RecordDeliveredChange(TIBDatabase* local, const QString& key, const DeliveredChange& change) {
    DeliveredChange kept;
    if (!change.deleted) {
        // Example: kept {name: X} plus change {phone: 1} gives {name: X, phone: 1}; a field
        // already kept takes its new value. A deletion drops all kept fields, and a later change
        // after a deletion starts again from those empty fields.
        kept = DeliveredChanges(local).value(key);
        kept.deleted = false;
        kept.fields.insert(change.fields);
    } else
        kept.deleted = true;
    ReplaceDeliveredChange(local, key, kept);
}

void ForgetDeliveredChanges(TIBDatabase* local) {
    // Removes every client's row, with no key filter.
    run(local, QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(DeliveredTable)));
}
