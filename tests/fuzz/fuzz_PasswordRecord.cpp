// The [password] hash value of Options.ini, as the start-up check reads it.
// A record that parses is only checked for its form here: deriving its key
// costs as many hash rounds as the record asks, which the parser bounds.
#include "FuzzSupport.h"
#include "PasswordHash.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::Latin1OrUtf8(data, size);
    if (!IsPasswordRecord(text))
        PasswordMatches(QStringLiteral("secret"), text);
    return 0;
}
