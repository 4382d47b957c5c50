#include "DatabaseStructure.h"

#include <QFile>
#include <QtEndian>

namespace {

// Every page begins with its type (1 to 10) and its flags, and names its
// own number at byte 12; a page of an encrypted file keeps its header
// readable and flags its body as encrypted.
constexpr int NumberAt = 12;
constexpr int LastPageType = 10;
constexpr quint8 EncryptedBody = 0x80;
enum PageType : quint8 {
    HeaderPage = 1,
    TransactionPage = 3,
    PointerPage = 4,
    DataPage = 5,
    IndexRootPage = 6,
    TreePage = 7,
    BlobPage = 8,
};
// The header: the first pointer page of the page list (the table that
// lists every relation's pointer and index root pages, the transaction
// inventory and the generator pages), the end of its clumplets, and where
// those begin (the header's fixed part grew by 4 bytes in structure 12).
constexpr int PageListAt = 20;
constexpr int ClumpletsEndAt = 66;
constexpr quint8 DifferenceFileClumplet = 6;
// A transaction inventory page names the next at byte 16.
constexpr int NextTransactionPageAt = 16;
// A pointer page: the next pointer page, the count of its slots, then a
// data page number per slot (0 for an empty slot).
constexpr int NextPointerPageAt = 20;
constexpr int SlotCountAt = 24;
constexpr int SlotsAt = 32;
// A data page names its table at byte 20 and holds its record count at 22,
// then an offset and a length per record. The page list is table 0.
constexpr int RelationAt = 20;
constexpr int RecordCountAt = 22;
constexpr int RecordSlotsAt = 24;
constexpr quint16 PageListRelation = 0;
// A record: its flags at byte 10, its compressed fields from byte 13. Only
// a record's latest whole version is read: neither a deleted or old one, a
// fragment, a blob, a version kept as differences, nor one whose header is
// longer.
constexpr int RecordFlagsAt = 10;
constexpr int RecordDataAt = 13;
constexpr quint16 SkippedRecords = 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0020 | 0x0400;
// A page list row, uncompressed: four bytes of null flags, then the page
// number (at 4), the table, the sequence and the page type.
constexpr int RowPageAt = 4;
constexpr int RowSize = 18;
// An index root page: the count of its indexes at 18, then 12 bytes per
// index: the B-tree's root page at 0 (another number while the index is
// being made, flagged at byte 11).
constexpr int IndexCountAt = 18;
constexpr int IndexesAt = 20;
constexpr int IndexSize = 12;
constexpr int IndexFlagsAt = 11;
constexpr quint8 IndexBeingMade = 0x04;
// A B-tree page: its right and left siblings.
constexpr int RightSiblingAt = 16;
constexpr int LeftSiblingAt = 20;
// A blob page flagged as pointers: the bytes of page numbers it holds at
// 24, the numbers from 28.
constexpr quint8 BlobPointers = 0x01;
constexpr int BlobLengthAt = 24;
constexpr int BlobPagesAt = 28;
// A page inventory page's bits begin at byte 28, one per page.
constexpr int InventoryBitsAt = 28;

quint32 longAt(const char* bytes, int at) {
    return qFromLittleEndian<quint32>(bytes + at);
}

quint16 wordAt(const char* bytes, int at) {
    return qFromLittleEndian<quint16>(bytes + at);
}

// Appends `count` page numbers from `at`, as far as they lie within `size`.
void addNumbers(const char* bytes, int size, int at, qint64 count, std::vector<quint32>& into) {
    for (qint64 i = 0; i < count && at + 4 * (i + 1) <= size; ++i)
        into.push_back(longAt(bytes, int(at + 4 * i)));
}

// The first `RowSize` bytes of a record's compressed fields: runs of bytes
// as they are (a positive count) and runs of one repeated byte (a negative
// count). False when the record ends first.
bool unpackRow(const char* packed, int size, char* row) {
    int done = 0;
    for (int at = 0; done < RowSize && at < size;) {
        const int count = qint8(packed[at++]);
        if (count > 0) {
            for (int i = 0; i < count && at < size && done < RowSize; ++i)
                row[done++] = packed[at++];
            continue;
        }
        if (count == 0 || at >= size)
            return false;
        for (int i = 0; i < -count && done < RowSize; ++i)
            row[done++] = packed[at];
        ++at;
    }
    return done == RowSize;
}

void addPageListRows(const char* page, int size, std::vector<quint32>& into) {
    const int records = wordAt(page, RecordCountAt);
    for (int record = 0; record < records && RecordSlotsAt + 4 * (record + 1) <= size; ++record) {
        const int offset = wordAt(page, RecordSlotsAt + 4 * record);
        const int length = wordAt(page, RecordSlotsAt + 4 * record + 2);
        if (offset == 0 || length <= RecordDataAt || offset + length > size ||
            (wordAt(page, offset + RecordFlagsAt) & SkippedRecords))
            continue;
        char row[RowSize];
        if (unpackRow(page + offset + RecordDataAt, length - RecordDataAt, row))
            into.push_back(longAt(row, RowPageAt));
    }
}

} // namespace

bool IsPageAsWritten(const char* head, qint64 page) {
    const quint8 type = quint8(head[0]);
    return type != 0 && type <= LastPageType && longAt(head, NumberAt) == quint32(page);
}

bool LinksNeedWholePage(const char* head) {
    if (quint8(head[1]) & EncryptedBody)
        return false;
    switch (quint8(head[0])) {
    case PointerPage:
    case IndexRootPage:
        return true;
    case DataPage:
        return wordAt(head, RelationAt) == PageListRelation;
    case BlobPage:
        return quint8(head[1]) & BlobPointers;
    default:
        return false;
    }
}

void AddPageLinks(const char* bytes, int size, std::vector<quint32>& into) {
    if (size < PageFixedPart || (quint8(bytes[1]) & EncryptedBody))
        return;
    switch (quint8(bytes[0])) {
    case HeaderPage:
        into.push_back(longAt(bytes, PageListAt));
        break;
    case TransactionPage:
        into.push_back(longAt(bytes, NextTransactionPageAt));
        break;
    case PointerPage:
        into.push_back(longAt(bytes, NextPointerPageAt));
        addNumbers(bytes, size, SlotsAt, wordAt(bytes, SlotCountAt), into);
        break;
    case DataPage:
        if (wordAt(bytes, RelationAt) == PageListRelation)
            addPageListRows(bytes, size, into);
        break;
    case IndexRootPage:
        for (int index = 0; index < wordAt(bytes, IndexCountAt); ++index) {
            const int at = IndexesAt + IndexSize * index;
            if (at + IndexSize > size)
                break;
            if (!(quint8(bytes[at + IndexFlagsAt]) & IndexBeingMade))
                into.push_back(longAt(bytes, at));
        }
        break;
    case TreePage:
        into.push_back(longAt(bytes, RightSiblingAt));
        into.push_back(longAt(bytes, LeftSiblingAt));
        break;
    case BlobPage:
        if (quint8(bytes[1]) & BlobPointers)
            addNumbers(bytes, size, BlobPagesAt, wordAt(bytes, BlobLengthAt) / 4, into);
        break;
    default:
        break;
    }
}

qint64 PagesPerInventory(int pageSize) {
    return qint64(pageSize - InventoryBitsAt) * 8;
}

qint64 InventoryPage(qint64 sequence, int pageSize) {
    return sequence == 0 ? 1 : sequence * PagesPerInventory(pageSize) - 1;
}

QString DifferenceFileOf(const char* header, int pageSize, int structure) {
    // The clumplets (a type, a length, the value) up to the end the header
    // names; a header whose clumplets do not end there names nothing.
    const int end = wordAt(header, ClumpletsEndAt);
    if (end > pageSize - 1)
        return QString();
    QString named;
    int at = structure == 12 ? 132 : 128;
    while (at < end) {
        if (at + 2 > end)
            return QString();
        const quint8 type = quint8(header[at]);
        const int length = quint8(header[at + 1]);
        if (at + 2 + length > end)
            return QString();
        if (type == DifferenceFileClumplet)
            named = QFile::decodeName(QByteArray(header + at + 2, length));
        at += 2 + length;
    }
    return at == end && header[end] == 0 ? named : QString();
}
