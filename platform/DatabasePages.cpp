#include "DatabasePages.h"

#include "CleanCloseRecord.h"
#include "FileIdentity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The layout of the engine's pages, on-disk structures 12 and 13. Every page
// begins with its type (1 to 10) and names its own number at byte 12.
constexpr int PageHeader = 16;
constexpr int NumberAt = 12;
constexpr char HeaderPage = 1;
constexpr char InventoryPage = 2;
constexpr int LastPageType = 10;
// The header page: the page size, the structure's version and the flags.
constexpr int PageSizeAt = 16;
constexpr int StructureAt = 18;
constexpr int FlagsAt = 42;
constexpr quint16 CryptFlags = 0x0004 | 0x0040; // being encrypted, encrypted
constexpr quint16 ChangesAsideFlags = 0x0C00;   // changes kept in <file>.delta, or being merged back
constexpr quint16 ShutDownFlag = 0x1000;        // shut down for all, or for all but one connection
// A page inventory page holds, after its header, the lowest free page, the
// lowest free extent and the count of pages it handed out, then one bit per
// page, set while the page is free. The first one is page 1; the one after
// each covers the pages from the last page of the one before.
constexpr int InventoryBitsAt = 28;
constexpr qint64 FirstInventoryPage = 1;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : descriptor_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The size of a regular file; -1 when it is none or cannot be read.
    qint64 Size() const {
        struct stat info {};
        if (descriptor_ < 0 || ::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode))
            return -1;
        return info.st_size;
    }

    // Reads `size` bytes at `at` whole; false when they are not there.
    bool Read(qint64 at, char* into, qsizetype size) const {
        qsizetype done = 0;
        while (done < size) {
            const ssize_t got = ::pread(descriptor_, into + done, size_t(size - done), off_t(at + done));
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }

private:
    int descriptor_;
};

DatabaseFileFault fault(FileFault kind, qint64 page = -1) {
    return DatabaseFileFault{kind, page};
}

// Whether `inventory` marks any of its pages `first` to `last` (counted
// within the pages it covers) as in use.
bool inUseFrom(const QByteArray& inventory, qint64 first, qint64 last) {
    for (qint64 bit = first; bit <= last; ++bit)
        if (!(quint8(inventory[InventoryBitsAt + bit / 8]) & (1u << (bit % 8))))
            return true;
    return false;
}

// What the headers of a run of pages say: where the run stopped (a broken
// page, or a page that could not be read, which leaves the engine to say
// why), else its pages still all zero.
struct PageScan {
    std::optional<DatabaseFileFault> stop;
    std::vector<qint64> zeroPages;
};

PageScan scanPages(const ReadOnlyFile& file, int pageSize, qint64 first, qint64 end) {
    PageScan scan;
    const char unwritten[PageHeader] = {};
    for (qint64 page = first; page < end; ++page) {
        char header[PageHeader];
        if (!file.Read(page * pageSize, header, PageHeader)) {
            scan.stop = DatabaseFileFault{};
            return scan;
        }
        if (std::equal(header, header + PageHeader, unwritten)) {
            scan.zeroPages.push_back(page);
            continue;
        }
        const quint8 type = quint8(header[0]);
        if (type == 0 || type > LastPageType ||
            qFromLittleEndian<quint32>(header + NumberAt) != quint32(page)) {
            scan.stop = fault(FileFault::BrokenPage, page);
            return scan;
        }
    }
    return scan;
}

// A small file is read by one thread; a large one by up to four, each
// taking a run of at least a few thousand pages, as more gain nothing.
std::size_t scanSlices(qint64 pages) {
    constexpr qint64 PagesPerSlice = 4096;
    constexpr unsigned MostSlices = 4;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::size_t(std::clamp<qint64>(pages / PagesPerSlice, 1, std::min(cores, MostSlices)));
}

PageScan scanSlice(const ReadOnlyFile& file, int pageSize, qint64 pages, std::size_t slices, std::size_t slice) {
    const auto start = [&](std::size_t at) { return pages * qint64(at) / qint64(slices); };
    return scanPages(file, pageSize, start(slice), start(slice + 1));
}

} // namespace

DatabaseFileFault FindDatabaseFileFault(const QString& path) {
    ReadOnlyFile file(path);
    const qint64 size = file.Size();
    if (size < 0)
        return {};
    char head[64] = {};
    if (size < qint64(sizeof head) || !file.Read(0, head, sizeof head) || head[0] != HeaderPage)
        return fault(FileFault::NotADatabase);
    const int pageSize = qFromLittleEndian<quint16>(head + PageSizeAt);
    if (pageSize < 1024 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0 || size % pageSize != 0)
        return fault(FileFault::NotADatabase);
    const int structure = qFromLittleEndian<quint16>(head + StructureAt) & 0x7fff;
    if (structure != 12 && structure != 13)
        return {};

    // Every page's header: one read of a few bytes each, the pages shared
    // among a few threads, since the reads, not the disk, take the time
    // once the file is in the cache.
    const qint64 pages = size / pageSize;
    std::vector<PageScan> scans(scanSlices(pages));
    {
        std::vector<std::thread> threads;
        for (std::size_t slice = 1; slice < scans.size(); ++slice) {
            const auto scan = [&, slice] { scans[slice] = scanSlice(file, pageSize, pages, scans.size(), slice); };
            try {
                threads.emplace_back(scan);
            } catch (const std::system_error&) {
                scan(); // no thread to be had: this one reads the run
            }
        }
        scans[0] = scanSlice(file, pageSize, pages, scans.size(), 0);
        for (std::thread& thread : threads)
            thread.join();
    }
    // The slices in page order: the first that stopped tells what one read
    // after another from the first page would have met first.
    std::vector<qint64> zeroPages;
    for (const PageScan& scan : scans) {
        if (scan.stop)
            return *scan.stop;
        zeroPages.insert(zeroPages.end(), scan.zeroPages.begin(), scan.zeroPages.end());
    }

    // A zero page is sound where the inventory says it is free, and no page
    // in use may lie beyond the end of the file.
    const qint64 perInventory = qint64(pageSize - InventoryBitsAt) * 8;
    const auto inventoryOf = [&](qint64 sequence) {
        return sequence == 0 ? FirstInventoryPage : sequence * perInventory - 1;
    };
    qint64 readSequence = -1;
    QByteArray inventory(pageSize, '\0');
    const auto readInventory = [&](qint64 sequence) {
        if (sequence == readSequence)
            return true;
        const qint64 page = inventoryOf(sequence);
        if (page >= pages || !file.Read(page * pageSize, inventory.data(), pageSize) ||
            inventory[0] != InventoryPage)
            return false;
        readSequence = sequence;
        return true;
    };
    for (const qint64 page : zeroPages) {
        const qint64 sequence = page / perInventory;
        if (!readInventory(sequence))
            return fault(FileFault::BrokenPage, inventoryOf(sequence));
        if (inUseFrom(inventory, page % perInventory, page % perInventory))
            return fault(FileFault::BrokenPage, page);
    }
    const qint64 lastSequence = (pages - 1) / perInventory;
    if (!readInventory(lastSequence))
        return fault(FileFault::BrokenPage, inventoryOf(lastSequence));
    if (inUseFrom(inventory, pages % perInventory == 0 ? perInventory : pages % perInventory,
                  perInventory - 1))
        return fault(FileFault::BrokenPage, pages);

    // The states that keep the engine from opening the file at all.
    const quint16 flags = qFromLittleEndian<quint16>(head + FlagsAt);
    if (flags & CryptFlags)
        return fault(FileFault::Encrypted);
    if ((flags & ChangesAsideFlags) && !QFileInfo::exists(EDatabaseUnusable::ChangesFile(path)))
        return fault(FileFault::ChangesAside);
    if (flags & ShutDownFlag)
        return fault(FileFault::ShutDown);
    return {};
}

bool HasBrokenPage(const QString& path) {
    const FileFault kind = FindDatabaseFileFault(path).kind;
    return kind == FileFault::NotADatabase || kind == FileFault::BrokenPage;
}

namespace {

QString faultText(const DatabaseFileFault& fault) {
    switch (fault.kind) {
    case FileFault::None:
        break;
    case FileFault::NotADatabase:
        return QStringLiteral("it is not a valid database");
    case FileFault::BrokenPage:
        return QStringLiteral("page %1 is corrupt: it is not as the database engine writes it")
            .arg(fault.page);
    case FileFault::Encrypted:
        return QStringLiteral("its header marks it as encrypted");
    case FileFault::ChangesAside:
        return QStringLiteral("its header keeps its latest changes in a .delta file that is missing");
    case FileFault::ShutDown:
        return QStringLiteral("its header marks it as shut down");
    }
    return QString();
}

} // namespace

EDatabaseUnusable::EDatabaseUnusable(const QString& path, const DatabaseFileFault& fault)
    : EDatabaseError(
          QStringLiteral("%1 was not opened: %2").arg(QDir::toNativeSeparators(path), faultText(fault))),
      Path(path), Fault(fault) {}

QString EDatabaseUnusable::ChangesFile(const QString& path) {
    return path + QStringLiteral(".delta");
}

namespace {

// The files the engine of this process has open, and the files as this
// process left them after its last connection to them closed, by path.
struct Holding {
    int connections = 0;
    std::optional<FileIdentity> asLeft;
};
QHash<QString, Holding> holdings;
// The checks begun ahead of their file's opening, with the file as it stood
// when each began.
struct Begun {
    std::optional<FileIdentity> asBegun;
    std::shared_future<DatabaseFileFault> finding;
};
QHash<QString, Begun> begun;
std::atomic<qint64> waitedForPageChecks = 0;
// Connections open on the main thread and on the push's thread.
QMutex holdingsMutex;

QString holdingKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

void RefuseUnusableDatabaseFile(const QString& path) {
    const struct Waiting {
        QElapsedTimer clock;
        Waiting() { clock.start(); }
        ~Waiting() { waitedForPageChecks += clock.nsecsElapsed(); }
    } waiting;
    const QString key = holdingKey(path);
    // A connection opens the file next: a clean close vouches for it once.
    const bool closedCleanly = TakeCleanClose(path);
    std::optional<Begun> ahead;
    {
        const QMutexLocker lock(&holdingsMutex);
        const auto held = holdings.constFind(key);
        if (held != holdings.constEnd() &&
            (held->connections > 0 || (held->asLeft && FileIdentity::Of(path) == held->asLeft)))
            return;
        if (const auto check = begun.find(key); check != begun.end()) {
            ahead = *check;
            begun.erase(check);
        }
    }
    if (closedCleanly)
        return;
    // The finding of a check begun ahead holds for the file as it stood
    // then: one written or replaced since (or while it was read) is read
    // again.
    std::optional<DatabaseFileFault> found;
    if (ahead && ahead->asBegun && ahead->finding.valid()) {
        found = ahead->finding.get();
        if (!(FileIdentity::Of(path) == ahead->asBegun))
            found.reset();
    }
    if (!found)
        found = FindDatabaseFileFault(path);
    if (found->kind != FileFault::None)
        throw EDatabaseUnusable(path, *found);
}

qint64 WaitedForPageChecksNs() {
    return waitedForPageChecks;
}

std::shared_future<DatabaseFileFault> BeginDatabaseFileCheck(const QString& path) {
    if (ClosedCleanly(path)) {
        std::promise<DatabaseFileFault> none;
        none.set_value({});
        return none.get_future().share();
    }
    Begun check{FileIdentity::Of(path), {}};
    try {
        check.finding = std::async(std::launch::async, [path] { return FindDatabaseFileFault(path); }).share();
    } catch (const std::system_error&) {
        return {}; // no thread to be had: the file is read when it is opened
    }
    const QMutexLocker lock(&holdingsMutex);
    begun.insert(holdingKey(path), check);
    return check.finding;
}

void EngineHoldsFile(const QString& path) {
    const QMutexLocker lock(&holdingsMutex);
    Holding& holding = holdings[holdingKey(path)];
    ++holding.connections;
    holding.asLeft.reset();
}

void EngineLetGoOfFile(const QString& path) {
    const QString key = holdingKey(path);
    {
        const QMutexLocker lock(&holdingsMutex);
        const auto held = holdings.find(key);
        if (held == holdings.end() || held->connections == 0)
            return;
        if (--held->connections > 0)
            return;
        held->asLeft = FileIdentity::Of(path);
    }
    RecordCleanClose(path);
}
