// A language file in any code page: decoded by its [Font] charset, looked up
// as the program's texts are, and turned into the program font.
#include "FuzzSupport.h"
#include "LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".lang");
    bool ok = false;
    const QStringList lines = ReadLanguageLines(path, &ok);
    LanguageValue(lines, QStringLiteral("Messages"), QStringLiteral("Error"), QString());
    LanguageValue(lines, QStringLiteral("Font"), QStringLiteral("name"), QStringLiteral("Arial"));
    LanguageSectionTexts(lines, QStringLiteral("language"));
    LanguageCharset(lines);
    ProgramFontFromLanguage(path);
    return 0;
}
