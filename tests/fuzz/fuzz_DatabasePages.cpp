// A database file as the page check reads it before the engine may open it:
// whatever its header claims (page size, structure, flags) and whatever its
// page inventories mark, the check reads only within the file.
#include "DatabasePages.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FindDatabaseFileFault(fuzz::WriteInputFile(data, size, ".fdb"));
    return 0;
}
