/*
 * Reads and writes section [Algoritm] of an INI file through TMemIniFile. Only the numeric keys
 * from 1 to count are read, in ascending order, and each entry keeps its text beside the range it
 * parses to. Writing puts the well-formed ranges back in normalised form and malformed entries as
 * read, so a read followed by a write keeps what it cannot parse.
 */
#include "FreqRangeTable.h"

#include "IniFile.h"

namespace {

const QString Section = QStringLiteral("Algoritm");
const QString CountKey = QStringLiteral("count");

// Decimal after trimming; none for an empty text or any non-digit.
std::optional<int> integer(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

std::optional<AlgoritmRange> ParseAlgoritmEntry(const QString& text) {
    // Example: "10#20#50#" splits into "10", "20", "50", "" (four parts); "10#20#50" gives three
    // and fails. Parts after the fourth are ignored.
    const QStringList parts = text.split(QLatin1Char('#'));
    // Three numbers, each ended by "#", leave an empty text after the last.
    if (parts.size() < 4)
        return std::nullopt;
    const std::optional<int> from = integer(parts[0]);
    const std::optional<int> to = integer(parts[1]);
    const std::optional<int> percent = integer(parts[2]);
    if (!from || !to || !percent)
        return std::nullopt;
    return AlgoritmRange{*from, *to, *percent};
}

QString AlgoritmEntryText(const AlgoritmRange& range) {
    return QStringLiteral("%1#%2#%3#").arg(range.from).arg(range.to).arg(range.percent);
}

QString AlgoritmLine(const AlgoritmEntry& entry) {
    if (!entry.range)
        return entry.text;
    return QStringLiteral("%1-%2 Hz=%3 %")
        .arg(entry.range->from)
        .arg(entry.range->to)
        .arg(entry.range->percent);
}

FrequencyRangeTable ReadFrequencyRangeTable(const QString& iniPath) {
    const TMemIniFile ini(iniPath);
    FrequencyRangeTable table;
    table.countPresent = ini.ValueExists(Section, CountKey);
    table.countText = ini.ReadString(Section, CountKey, QString());
    // A missing, malformed or negative count becomes 0, so no entry is read.
    table.count = qMax(0, integer(table.countText).value_or(0));
    // Only the keys the file holds are read, so a huge count costs nothing.
    QList<int> numbers;
    for (const QString& key : ini.ReadSection(Section)) {
        bool ok = false;
        const int n = key.toInt(&ok);
        // Only the canonical spelling counts: "01", "+1" and " 1" are not key 1. A key seen twice
        // is taken once.
        if (ok && n >= 1 && n <= table.count && key == QString::number(n) && !numbers.contains(n))
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers) {
        const QString text = ini.ReadString(Section, QString::number(n), QString());
        table.entries.append({n, text, ParseAlgoritmEntry(text)});
    }
    return table;
}

bool WriteFrequencyRangeTable(const QString& iniPath, const FrequencyRangeTable& table) {
    TMemIniFile ini(iniPath);
    for (const AlgoritmEntry& e : table.entries)
        ini.WriteString(Section, QString::number(e.number), e.range ? AlgoritmEntryText(*e.range) : e.text);
    // A count that does not parse is not written at all; a parsable one is written in canonical
    // decimal.
    if (!table.countPresent)
        ini.WriteString(Section, CountKey, QStringLiteral("0"));
    else if (integer(table.countText))
        ini.WriteString(Section, CountKey, QString::number(*integer(table.countText)));
    return ini.UpdateFile();
}
