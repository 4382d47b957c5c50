// The language server's list of languages: every name it yields must be one
// that can only mean a file in the languages folder.
#include "FuzzSupport.h"
#include "LanguageFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& name : ParseLanguageList(body))
        if (!IsPlainLanguageName(name) || name != name.trimmed())
            std::abort();
    return 0;
}
