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
}

void KeptRowOrder::Squeeze() {
    rows_.shrink_to_fit();
    chars_.shrink_to_fit();
}

void KeptRowOrder::Insert(const QString& key, const QVariant& value) {
    RowsPlaced = false;
    Stamp = ++lastStamp;
    const Entry entry = entryOf(key, value);
    const int at = lowerBound(numberOf(entry));
    if (at < Size() && numberOf(rows_[at]) == numberOf(entry))
        rows_[at] = entry;
    else
        rows_.insert(rows_.begin() + at, entry);
}

void KeptRowOrder::Remove(const QString& key) {
    RowsPlaced = false;
    Stamp = ++lastStamp;
    const int at = PositionOfKey(key);
    if (at >= 0)
        rows_.erase(rows_.begin() + at);
}

// Every row keeps its place and key: rows placed from this order, and those
// set aside from it, still stand for it.
void KeptRowOrder::SetValue(const QString& key, const QVariant& value) {
    const int at = PositionOfKey(key);
    if (at >= 0)
        rows_[at] = entryOf(key, value);
}

// A pass over the rows, in their order, finds the first with the value: a
// locate is rare beside what an index of every value would hold.
int KeptRowOrder::PositionOf(const QString& text) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Entry& e = rows_[i];
        if ((e.shape & ~OddKey) == quint32(text.size()) && valueOf(e) == text)
            return static_cast<int>(i);
    }
    return -1;
}

int KeptRowOrder::PositionOfKey(const QString& key) const {
    const int at = lowerBound(RecordNumber(key));
    return at < Size() && KeyAt(at) == key ? at : -1;
}
