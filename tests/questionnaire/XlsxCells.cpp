/*
 * Reads a .xlsx file back into its sheet names and the cell texts of its first worksheet. ReadXlsx
 * loads the whole file, and unzip walks the zip's central directory, unpacking each entry with
 * inflateRaw. The workbook part then gives the sheet names and the shared-strings part gives the
 * text table. The first worksheet's cells are resolved against that table. A file that cannot be
 * opened, or that lacks the workbook or first-worksheet part, leaves read false.
 */
#include "XlsxCells.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zlib.h>

namespace {

// Gives the little-endian unsigned value of `bytes` bytes starting at `at`, built from the last
// byte down: bytes 50 4B 05 06 give 0x06054B50. A read past either end gives 0, which matches no
// zip signature, so the callers' signature checks stop there.
quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    if (at < 0 || at + bytes > b.size())
        return 0;
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(b[at + i]);
    return v;
}

// Inflates a raw deflate stream in one Z_FINISH call. Negative window bits mean no zlib header, as
// zip stores it. The output buffer is exactly the size the central directory declares. Any result
// other than Z_STREAM_END, such as data that would outgrow that buffer, gives an empty array.
QByteArray inflateRaw(const QByteArray& in, qsizetype expected) {
    QByteArray out(expected, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// The named entries of the zip, unpacked.
QMap<QString, QByteArray> unzip(const QByteArray& zip) {
    QMap<QString, QByteArray> parts;
    // The end-of-central-directory record is at least 22 bytes long. So the search starts 22 bytes
    // before the end and steps back over any trailing archive comment until the signature matches.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le(zip, end, 4) != 0x06054b50)
        --end;
    if (end < 0)
        return parts;
    // Offset 10 holds the total entry count and offset 16 the start of the central directory. The
    // loop also stops at the first header whose signature does not match.
    const quint32 entries = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    for (quint32 i = 0; i < entries && le(zip, at, 4) == 0x02014b50; ++i) {
        const quint32 method = le(zip, at + 10, 2);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const quint32 nameLength = le(zip, at + 28, 2);
        const quint32 extra = le(zip, at + 30, 2);
        const quint32 comment = le(zip, at + 32, 2);
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Each central header is 46 fixed bytes followed by the name, the extra field and the
        // comment.
        at += 46 + nameLength + extra + comment;
        if (le(zip, local, 4) != 0x04034b50)
            continue;
        // The data start comes from the local header's own name and extra lengths at offsets 26
        // and 28, which may differ from the central header's.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray raw = zip.mid(data, packed);
        // Method 0 is stored and method 8 is deflate; any other method gives the entry an empty
        // body. A repeated name keeps the later entry.
        parts[name] = method == 0 ? raw : method == 8 ? inflateRaw(raw, size) : QByteArray();
    }
    return parts;
}

// Each si element becomes one string, the concatenation of all its t runs. So a string's list
// position equals the shared-string index a cell refers to.
QStringList sharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            current.clear();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == QLatin1String("si"))
            strings << current;
    }
    return strings;
}

} // namespace

XlsxContent ReadXlsx(const QString& path) {
    XlsxContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    const QMap<QString, QByteArray> parts = unzip(file.readAll());
    if (!parts.contains(QStringLiteral("xl/workbook.xml")) ||
        !parts.contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        return content;

    QXmlStreamReader book(parts[QStringLiteral("xl/workbook.xml")]);
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
            content.sheetNames << book.attributes().value(QLatin1String("name")).toString();

    // A workbook without a shared-strings part gives an empty table. Shared-string cells then read
    // as empty text through QStringList::value.
    const QStringList strings = sharedStrings(parts.value(QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader sheet(parts[QStringLiteral("xl/worksheets/sheet1.xml")]);
    QString reference;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        // The cell reference and type are remembered from the c element and apply to the v or
        // inline t that follows inside it. A cell with neither never enters the map.
        if (sheet.name() == QLatin1String("c")) {
            reference = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            // Type s means the value is an index into the shared strings. Any other value, numbers
            // included, is kept as its literal text.
            content.cells[reference] = type == QLatin1String("s") ? strings.value(value.toInt()) : value;
        } else if (sheet.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            content.cells[reference] = sheet.readElementText();
        }
    }
    // Only an XML error in the worksheet clears read; a malformed workbook part still leaves it
    // true.
    content.read = !sheet.hasError();
    return content;
}
