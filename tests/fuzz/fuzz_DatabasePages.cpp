// A database file as the page check reads it before the engine may open it:
// whatever its header claims (page size, structure, flags, clumplets) and
// whatever its pages list (pointer slots, page list rows, index roots,
// siblings, blob pointers), the check reads only within the file; and any
// bytes taken as a page, whole or cut short, are read only within them.
#include "DatabasePages.h"
#include "DatabaseStructure.h"
#include "FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FindDatabaseFileFault(fuzz::WriteInputFile(data, size, ".fdb"));
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size >= std::size_t(PageFixedPart)) {
        // The bytes as one page, in a buffer of their own length so that a
        // read past them is caught.
        const std::vector<char> page(bytes, bytes + size);
        std::vector<quint32> links;
        IsPageAsWritten(page.data(), 0);
        LinksNeedWholePage(page.data());
        AddPageLinks(page.data(), int(std::min<std::size_t>(size, 65536)), links);
        if (size >= 1024)
            DifferenceFileOf(page.data(), int(std::min<std::size_t>(size, 32768)), 12 + int(size % 2));
    }
    return 0;
}
