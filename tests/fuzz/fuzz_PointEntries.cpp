// DesDots.INI and DesDotsNames.INI: every section read as a point entry, the
// catalogue's names looked up, and a DOTS text as DESEASE stores it.
#include "DiseaseDots.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "PointEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".ini");
    const TMemIniFile ini(path);
    const int count = ini.ReadInteger(QStringLiteral("Count"), QStringLiteral("value"), 0);
    for (const QString& section : ini.ReadSections()) {
        const PointEntry entry = ReadPointEntry(ini, section);
        BodyViewOf(entry.image);
    }
    const auto find = [&](const QString& name) {
        for (int i = 0; i < count && i < 1000; ++i)
            if (ini.ReadString(QString::number(i), QStringLiteral("name"), QString()) == name)
                return i;
        return -1;
    };
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString dots;
    ParseDotsList(text.left(200), find, dots);
    ParseStoredDots(text);
    return 0;
}
