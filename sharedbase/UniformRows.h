// What the synchronisation of the client table works with on either side:
// a table's rows by key, read, written and compared, and the person a row
// describes.
#pragma once

#include "Filter.h"
#include "UniformSync.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace UniformRows {

// Blobs up to this size are compared within the digest of a full pull;
// longer ones (photos) byte by byte, row by row, when all else is equal.
inline constexpr int InlineBlobBytes = 256;

struct Row {
    QString rowKey; // the database key, to write the row again
    QVariantList values;
};

QSqlQuery run(TIBDatabase* db, const QString& sql, const QVariantList& binds = {});
QStringList quoted(const QStringList& columns);
// Null and empty are different values; everything else compares as stored.
bool sameValue(const QVariant& a, const QVariant& b);
// An empty text and nothing stored are the same.
bool sameOrBlank(const QVariant& a, const QVariant& b);
bool sameValues(const QVariantList& a, const QVariantList& b);
// A value read from the driver, holding no more memory than its size.
QVariant compact(const QVariant& value);
// The places of the blob columns among `columns`.
QSet<int> blobPositions(TIBDatabase* db, const QString& table, const QStringList& columns);

// One synchronisation's view of a table: its connection, name and columns.
struct Side {
    TIBDatabase* db;
    QString table;
    QStringList columns;

    QString name() const { return QuoteIdentifier(table); }
    QString keyColumn() const { return QuoteIdentifier(columns.front()); }

    // The rows whose key is exactly `key` (trimmed of blanks first when
    // asked); the key index finds the candidates, the comparison is here.
    QList<Row> rowsWithKey(const QString& key, bool trimStored) const;

    QVariantList readRow(const QString& rowKey) const;

    QString insertSql() const;

    void insert(const QVariantList& values) const { run(db, insertSql(), values); }

    void update(const QVariantList& values, const QString& rowKey) const;

    void remove(const QString& rowKey) const;

    // The rows whose key lies after `after` (from the first when null) up to
    // `upTo` (to the last when null), each reduced to what tells rows apart
    // without reading photos: all values, each blob as its length and, when
    // short, its bytes. The bytes come as text of one Latin-1 character per
    // byte, which carries every byte as it is: read as a blob, each short
    // blob cost the engine a copy and the driver a blob of its own to open,
    // and that was most of a first pull.
    QHash<QString, Row> digests(const QSet<int>& blobs, const QVariant& after, const QVariant& upTo) const;

    // The key `count` rows after `after` in key order (from the first when
    // null): where a batch of that many rows ends. Null past the last row.
    QVariant keyAfter(const QVariant& after, int count) const;

    int column(const char* name) const;
};

// Whether two rows with the same code describe the same person; `at` maps a
// column to its place in the values.
bool samePerson(
    const Side& side, const QVariantList& a, const QVariantList& b,
    const std::function<int(int)>& at = [](int i) { return i; });
// Name and surname of the person a row describes.
QString personName(const Side& side, const QVariantList& values);
// The place of a column named in upper case; -1 when there is none.
int columnIndex(const Side& side, const QString& name);
// Moves the local client `mine` to a new code and brings the shared person
// `theirs` in under the old one.
ClientCodeChange moveAside(const Side& local, const Side& general, const Row& mine, const Row& theirs);

} // namespace UniformRows
