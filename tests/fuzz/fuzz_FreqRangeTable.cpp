// Options.INI's frequency-range table, read as the program reads it at start,
// written back as at close and read once more: every entry, well formed or
// not, and the count must come back as they were read the first time.
#include "FreqRangeTable.h"
#include "FuzzSupport.h"

namespace {

bool sameEntry(const AlgoritmEntry& a, const AlgoritmEntry& b) {
    if (a.number != b.number || a.range.has_value() != b.range.has_value())
        return false;
    if (!a.range)
        return a.text == b.text;
    return a.range->from == b.range->from && a.range->to == b.range->to &&
           a.range->percent == b.range->percent;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".ini");
    const FrequencyRangeTable table = ReadFrequencyRangeTable(path);
    for (const AlgoritmEntry& e : table.entries)
        AlgoritmLine(e);
    if (!WriteFrequencyRangeTable(path, table))
        return 0;
    const FrequencyRangeTable again = ReadFrequencyRangeTable(path);
    if (again.count != table.count || again.entries.size() != table.entries.size())
        __builtin_trap();
    for (qsizetype i = 0; i < table.entries.size(); ++i)
        if (!sameEntry(again.entries[i], table.entries[i]))
            __builtin_trap();
    return 0;
}
