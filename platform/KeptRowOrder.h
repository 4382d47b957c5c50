// The order of a table's rows as the server gives them in storage order,
// kept in the program: each row's database key and one field's value, and
// where the first row with a value stands. A new row takes its place by its
// record number, which the storage order follows.
#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <vector>

class KeptRowOrder {
public:
    // The statement and binds the order was read for.
    QString Select;
    QVariantList Binds;
    int Column = -1;
    // Whether the data set's rows stand as they were last placed from this
    // order, so that placing them again can be skipped.
    bool RowsPlaced = false;
    // Names this order as it stands: a new order and every change take a
    // number no order had before.
    quint64 Stamp;

    KeptRowOrder();

    // The record number within its table that a database key (as text) names.
    static quint64 RecordNumber(const QString& key);

    // While reading: the next row in order.
    void Append(const QString& key, const QVariant& value);
    // Reading has ended: the room made for more rows is given back, and the
    // rows are indexed by their values.
    void Squeeze();
    // A row stored since, in its place by its record number.
    void Insert(const QString& key, const QVariant& value);
    void Remove(const QString& key);
    void SetValue(const QString& key, const QVariant& value);

    int Size() const { return static_cast<int>(rows_.size()); }
    QString KeyAt(int position) const;
    // The position of the first row whose value, as text, is `text`; -1 when none.
    int PositionOf(const QString& text) const;
    // The position of the row with database key `key`; -1 when none.
    int PositionOfKey(const QString& key) const;

private:
    // A row takes sixteen bytes and its texts' characters: a long register's
    // order is read at start-up and held as long as the list is, so every
    // byte a row spends is one the program keeps.
    // A key is kept as its eight bytes: its text, the same for every row but
    // for those bytes, would be most of what a long register's order holds.
    // A key whose text is not the one its bytes make (OddKey) keeps its text
    // in the characters before the value's.
    struct Entry {
        quint64 bytes; // 0 for a key that names no record
        quint32 at;    // where its texts start in chars_
        quint32 shape; // the value's length or NullValue, | OddKey
    };
    static constexpr quint32 OddKey = 0x80000000u;
    static constexpr quint32 NullValue = 0x7FFFFFFFu;

    Entry entryOf(const QString& key, const QVariant& value);
    quint64 numberOf(const Entry& entry) const;
    // The value's text; null for a null value.
    QStringView valueOf(const Entry& entry) const;
    static bool isNull(const Entry& entry);
    int lowerBound(quint64 number) const;
    // Whether the row of record `number` comes before `value` in the index:
    // by value, then by record number, so that a value's first row in the
    // order comes first among its rows.
    bool indexedBefore(quint64 number, QStringView value, quint64 valueNumber) const;
    std::vector<quint64>::iterator indexSlot(QStringView value, quint64 number);
    void indexRow(int position);
    void unindexRow(int position);
    void buildIndex() const;

    std::vector<Entry> rows_;
    // Every row's texts one after another; a row's texts written again
    // leave its old ones unused.
    std::vector<char16_t> chars_;
    // The record numbers of the rows with a value, by value: a locate in a
    // long register is a search, not a pass over every row. Null values are
    // not indexed, as no text names them.
    mutable std::vector<quint64> byValue_;
    // Stale while rows are being appended: it is made when they end. None
    // for an order whose record numbers do not name its rows one each.
    enum class Index { Stale, Built, None };
    mutable Index index_ = Index::Built;
};
