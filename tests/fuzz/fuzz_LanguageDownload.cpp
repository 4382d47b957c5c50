// What a language server sends: read as a language file only when it is one,
// and then the file the program reads back has a name and texts.
#include "FuzzSupport.h"
#include "LanguageFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!IsLanguageFileText(body))
        return 0;
    const QString path = fuzz::WriteInputFile(data, size, ".lang");
    bool ok = false;
    const QStringList lines = ReadLanguageLines(path, &ok);
    if (!ok ||
        LanguageValue(lines, QStringLiteral("settings"), QStringLiteral("name"), QString()).isEmpty() ||
        LanguageSectionTexts(lines, QStringLiteral("language")).isEmpty())
        std::abort();
    return 0;
}
