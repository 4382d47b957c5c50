// A file of disease frequency lists, read and parsed as the import does with
// either separator. Every list must be what FREQ_DES holds: numbers of
// digits and points, each ended by "&", the list ended by "#"; every name
// trimmed and without "#".
#include "FreqImport.h"
#include "FuzzSupport.h"

namespace {

void check(const FreqImportEntry& e) {
    if (e.name.contains(QLatin1Char('#')) || e.name != e.name.trimmed())
        __builtin_trap();
    if (!e.freq.endsWith(QLatin1Char('#')))
        __builtin_trap();
    const QString items = e.freq.chopped(1);
    if (!items.isEmpty() && !items.endsWith(QLatin1Char('&')))
        __builtin_trap();
    for (QChar c : items)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('&'))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".txt");
    bool ok = false;
    const QStringList lines = ReadFreqImportFile(path, &ok);
    if (!ok)
        return 0;
    for (const QString& line : lines)
        for (QChar separator : {QLatin1Char(','), QLatin1Char('\'')})
            check(ParseFreqImportLine(line, separator));
    return 0;
}
