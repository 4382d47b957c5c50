#include "KeptRowOrder.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Orders are also read on a thread of their own.
std::atomic<quint64> lastStamp = 0;

// The eight bytes of a key's UUID text, the first in the highest byte;
// false when the text holds fewer.
bool keyBytes(const QString& key, quint64& bytes) {
    // Read in place: the order reads every row's key, and converted copies
    // of each would cost three allocations a row.
    bytes = 0;
    int count = 0;
    int high = -1;
    for (const QChar c : key) {
        if (c == QLatin1Char('-'))
            continue;
        const int digit = hexDigit(c.unicode());
        if (digit < 0)
            return false;
        if (high < 0) {
            high = digit;
            continue;
        }
        bytes = bytes << 8 | unsigned(high << 4 | digit);
        high = -1;
        if (++count == 8)
            return true;
    }
    return false;
}

// The text the database gives a key of these bytes: the UUID of the eight
// bytes followed by eight zero bytes, upper case.
QString keyText(quint64 bytes) {
    static const char digits[] = "0123456789ABCDEF";
    QString text(36, QLatin1Char('0'));
    QChar* out = text.data();
    int at = 0;
    for (int i = 7; i >= 0; --i) {
        if (at == 8 || at == 13 || at == 18)
            out[at++] = QLatin1Char('-');
        const unsigned byte = unsigned(bytes >> (i * 8)) & 0xFF;
        out[at++] = QLatin1Char(digits[byte >> 4]);
        out[at++] = QLatin1Char(digits[byte & 0xF]);
    }
    out[18] = QLatin1Char('-');
    out[23] = QLatin1Char('-');
    return text;
}

quint64 recordNumberOf(quint64 bytes) {
    const auto byte = [bytes](int i) { return (bytes >> ((7 - i) * 8)) & 0xFF; };
    return byte(2) << 32 | byte(7) << 24 | byte(6) << 16 | byte(5) << 8 | byte(4);
}

} // namespace

KeptRowOrder::KeptRowOrder() : Stamp(++lastStamp) {}

// A key travels as the UUID text of its eight bytes: the table's id (two
// bytes), the record number's fifth byte, a spare byte, then the record
// number's lower four bytes, least significant first.
quint64 KeptRowOrder::RecordNumber(const QString& key) {
    quint64 bytes = 0;
    return keyBytes(key, bytes) ? recordNumberOf(bytes) : 0;
}

KeptRowOrder::Entry KeptRowOrder::entryOf(const QString& key, const QVariant& value) {
    quint64 bytes = 0;
    const bool parsed = keyBytes(key, bytes);
    const bool odd = !parsed || key != keyText(bytes);
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.size() >= qsizetype(NullValue) || key.size() >= qsizetype(NullValue))
        throw std::length_error("kept row order: text too long");
    Entry entry{parsed ? bytes : 0, quint32(chars_.size()),
                (value.isNull() ? NullValue : quint32(text.size())) | (odd ? OddKey : 0)};
    if (chars_.size() + 2 + std::size_t(key.size()) + std::size_t(text.size()) > 0xFFFFFFFFu)
        throw std::length_error("kept row order: too many characters");
    if (odd) {
        const auto length = quint32(key.size());
        chars_.push_back(char16_t(length & 0xFFFF));
        chars_.push_back(char16_t(length >> 16));
        chars_.insert(chars_.end(), key.utf16(), key.utf16() + key.size());
    }
    chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
    return entry;
}

quint64 KeptRowOrder::numberOf(const Entry& entry) const {
    return recordNumberOf(entry.bytes);
}

bool KeptRowOrder::isNull(const Entry& entry) {
    return (entry.shape & ~OddKey) == NullValue;
}

QStringView KeptRowOrder::valueOf(const Entry& entry) const {
    const quint32 length = entry.shape & ~OddKey;
    if (length == NullValue)
        return QStringView();
    std::size_t at = entry.at;
    if (entry.shape & OddKey)
        at += 2 + (quint32(chars_[at]) | quint32(chars_[at + 1]) << 16);
    return QStringView(chars_.data() + at, qsizetype(length));
}

QString KeptRowOrder::KeyAt(int position) const {
    const Entry& e = rows_[position];
    if (!(e.shape & OddKey))
        return keyText(e.bytes);
    const quint32 length = quint32(chars_[e.at]) | quint32(chars_[e.at + 1]) << 16;
    // An odd key that came null comes back empty.
    return QString(reinterpret_cast<const QChar*>(chars_.data() + e.at + 2), qsizetype(length));
}

int KeptRowOrder::lowerBound(quint64 number) const {
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), number,
                                     [this](const Entry& e, quint64 n) { return numberOf(e) < n; });
    return static_cast<int>(at - rows_.begin());
}

void KeptRowOrder::Append(const QString& key, const QVariant& value) {
    rows_.push_back(entryOf(key, value));
    index_ = Index::Stale;
}

void KeptRowOrder::Squeeze() {
    rows_.shrink_to_fit();
    chars_.shrink_to_fit();
    buildIndex();
}

bool KeptRowOrder::indexedBefore(quint64 number, QStringView value, quint64 valueNumber) const {
    const QStringView own = valueOf(rows_[lowerBound(number)]);
    const int order = own.compare(value);
    return order < 0 || (order == 0 && number < valueNumber);
}

// Where the row of record `number` with `value` stands, or would stand, in the index.
std::vector<quint64>::iterator KeptRowOrder::indexSlot(QStringView value, quint64 number) {
    return std::lower_bound(byValue_.begin(), byValue_.end(), number,
                            [&](quint64 indexed, quint64) { return indexedBefore(indexed, value, number); });
}

void KeptRowOrder::indexRow(int position) {
    const Entry& e = rows_[position];
    if (index_ != Index::Built || isNull(e))
        return;
    byValue_.insert(indexSlot(valueOf(e), numberOf(e)), numberOf(e));
}

void KeptRowOrder::unindexRow(int position) {
    const Entry& e = rows_[position];
    if (index_ != Index::Built || isNull(e))
        return;
    const auto at = indexSlot(valueOf(e), numberOf(e));
    if (at != byValue_.end() && *at == numberOf(e))
        byValue_.erase(at);
}

// Sorted once when the rows are all read: on the reading thread for an
// order read ahead. Rows whose keys name no record share the number 0 and
// cannot be told apart by it: such an order is searched row by row.
void KeptRowOrder::buildIndex() const {
    byValue_.clear();
    index_ = Index::None;
    std::vector<int> positions;
    positions.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0 && numberOf(rows_[i]) <= numberOf(rows_[i - 1]))
            return;
        if (!isNull(rows_[i]))
            positions.push_back(int(i));
    }
    // Positions ascend with record numbers: a stable sort by value keeps a
    // value's rows in their order.
    std::stable_sort(positions.begin(), positions.end(),
                     [this](int a, int b) { return valueOf(rows_[a]).compare(valueOf(rows_[b])) < 0; });
    byValue_.reserve(positions.size());
    for (const int p : positions)
        byValue_.push_back(numberOf(rows_[p]));
    index_ = Index::Built;
}

void KeptRowOrder::Insert(const QString& key, const QVariant& value) {
    RowsPlaced = false;
    Stamp = ++lastStamp;
    const Entry entry = entryOf(key, value);
    const int at = lowerBound(numberOf(entry));
    if (at < Size() && numberOf(rows_[at]) == numberOf(entry)) {
        unindexRow(at);
        rows_[at] = entry;
    } else {
        rows_.insert(rows_.begin() + at, entry);
    }
    indexRow(at);
}

void KeptRowOrder::Remove(const QString& key) {
    RowsPlaced = false;
    Stamp = ++lastStamp;
    const int at = PositionOfKey(key);
    if (at < 0)
        return;
    unindexRow(at);
    rows_.erase(rows_.begin() + at);
}

// Every row keeps its place and key: rows placed from this order, and those
// set aside from it, still stand for it.
void KeptRowOrder::SetValue(const QString& key, const QVariant& value) {
    const int at = PositionOfKey(key);
    if (at < 0)
        return;
    unindexRow(at);
    rows_[at] = entryOf(key, value);
    indexRow(at);
}

int KeptRowOrder::PositionOf(const QString& text) const {
    if (index_ == Index::Stale)
        buildIndex();
    const QStringView wanted(text);
    if (index_ == Index::None) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!isNull(rows_[i]) && valueOf(rows_[i]) == wanted)
                return static_cast<int>(i);
        return -1;
    }
    const auto at = std::lower_bound(byValue_.begin(), byValue_.end(), quint64(0), [&](quint64 indexed, quint64) {
        return valueOf(rows_[lowerBound(indexed)]).compare(wanted) < 0;
    });
    if (at == byValue_.end())
        return -1;
    const int position = lowerBound(*at);
    return valueOf(rows_[position]) == wanted ? position : -1;
}

int KeptRowOrder::PositionOfKey(const QString& key) const {
    const int at = lowerBound(RecordNumber(key));
    return at < Size() && KeyAt(at) == key ? at : -1;
}
