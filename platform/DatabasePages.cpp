#include "DatabasePages.h"

#include "CleanCloseRecord.h"
#include "DatabaseStructure.h"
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
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The header page (page 0): its type, the page size, the structure's
// version and the flags.
constexpr char HeaderPageType = 1;
constexpr int PageHeader = 16;
constexpr int PageSizeAt = 16;
constexpr int StructureAt = 18;
constexpr int FlagsAt = 42;
constexpr quint16 CryptFlags = 0x0004 | 0x0040; // being encrypted, encrypted
constexpr quint16 ChangesAsideFlags = 0x0C00;   // changes kept in a difference file, or being merged back
constexpr quint16 ShutDownFlag = 0x1000;        // shut down for all, or for all but one connection
// Reads that another process's writes keep changing are given up after so
// many: the page is then judged as last read.
constexpr int MostRereads = 8;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        // Without waiting: a named pipe in the file's place would hold a
        // blocking open until a writer came (its size then says it is none).
        : descriptor_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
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

    // Reads as Read does, again and again until two reads agree: a page
    // another process is writing meanwhile may come out half old, half new.
    bool ReadSettled(qint64 at, char* into, qsizetype size) const {
        std::vector<char> again(size_t(size), '\0');
        if (!Read(at, into, size))
            return false;
        for (int read = 0; read < MostRereads; ++read) {
            if (!Read(at, again.data(), size))
                return false;
            if (std::equal(again.begin(), again.end(), into))
                return true;
            std::copy(again.begin(), again.end(), into);
        }
        return true;
    }

private:
    int descriptor_;
};

DatabaseFileFault fault(FileFault kind, qint64 page = -1) {
    return DatabaseFileFault{kind, page};
}

bool unwritten(const char* head) {
    return std::all_of(head, head + PageHeader, [](char byte) { return byte == 0; });
}

// A page that points at another; from -1, a page the structure needs
// wherever it stands (the page inventories).
struct Link {
    quint32 target;
    qint64 source;
};

// What a run of pages says: where it stopped (a broken page, or a page that
// could not be read, which leaves the engine to say why), else its pages
// still all zero, the pages its pages point at and its last page written.
struct PageScan {
    std::optional<DatabaseFileFault> stop;
    std::vector<qint64> zeroPages;
    std::vector<Link> links;
    qint64 lastWritten = -1;
};

PageScan scanPages(const ReadOnlyFile& file, int pageSize, qint64 first, qint64 end) {
    PageScan scan;
    std::vector<char> bytes(size_t(pageSize), '\0');
    char* const page = bytes.data();
    std::vector<quint32> targets;
    for (qint64 number = first; number < end; ++number) {
        const qint64 at = number * pageSize;
        // A page that looks broken is read again until two reads agree: a
        // page another process is writing is judged as it stands when done.
        bool zero = false;
        for (bool settled = false;; settled = true) {
            if (!(settled ? file.ReadSettled(at, page, PageFixedPart) : file.Read(at, page, PageFixedPart))) {
                scan.stop = DatabaseFileFault{};
                return scan;
            }
            zero = unwritten(page);
            if (zero || IsPageAsWritten(page, number))
                break;
            if (settled) {
                scan.stop = fault(FileFault::BrokenPage, number);
                return scan;
            }
        }
        if (zero) {
            scan.zeroPages.push_back(number);
            continue;
        }
        scan.lastWritten = number;
        int read = PageFixedPart;
        if (LinksNeedWholePage(page)) {
            if (!file.Read(at, page, pageSize)) {
                scan.stop = DatabaseFileFault{};
                return scan;
            }
            read = pageSize;
        }
        targets.clear();
        AddPageLinks(page, read, targets);
        for (const quint32 target : targets)
            if (target != 0)
                scan.links.push_back(Link{target, number});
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

// Whether page `number` stands whole in the file, written as the engine
// writes it, read now.
bool standsWritten(const ReadOnlyFile& file, int pageSize, qint64 number) {
    char head[PageHeader];
    return (number + 1) * pageSize <= file.Size() && file.ReadSettled(number * pageSize, head, PageHeader) &&
           !unwritten(head) && IsPageAsWritten(head, number);
}

// Whether page `source`, read now, still stands written and points at
// `target`: a page rewritten since the scan read it may point elsewhere.
bool stillPointsAt(const ReadOnlyFile& file, int pageSize, qint64 source, quint32 target) {
    std::vector<char> page(size_t(pageSize), '\0');
    if (!file.ReadSettled(source * pageSize, page.data(), pageSize) || !IsPageAsWritten(page.data(), source))
        return false;
    std::vector<quint32> targets;
    AddPageLinks(page.data(), pageSize, targets);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// The file that holds the latest changes of the database at `path` while
// its header says so: the one the header names (a name without a folder
// is found from the current folder, as the engine of this process finds
// it), else the engine's default beside the database.
QString changesFileOf(const QString& path, const char* header, int pageSize, int structure) {
    const QString named = DifferenceFileOf(header, pageSize, structure);
    return named.isEmpty() ? path + QStringLiteral(".delta") : QFileInfo(named).absoluteFilePath();
}

} // namespace

DatabaseFileFault FindDatabaseFileFault(const QString& path) {
    ReadOnlyFile file(path);
    const qint64 size = file.Size();
    if (size < 0)
        return {};
    char head[64] = {};
    if (size < qint64(sizeof head) || !file.Read(0, head, sizeof head) || head[0] != HeaderPageType)
        return fault(FileFault::NotADatabase);
    const int pageSize = qFromLittleEndian<quint16>(head + PageSizeAt);
    if (pageSize < 1024 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0 || size < pageSize)
        return fault(FileFault::NotADatabase);
    const int structure = qFromLittleEndian<quint16>(head + StructureAt) & 0x7fff;
    if (structure != 12 && structure != 13)
        return {};
    QByteArray header(pageSize, '\0');
    if (!file.Read(0, header.data(), pageSize))
        return {};

    // Every page's header and fixed fields, and the whole of the few pages
    // that list others: the pages shared among a few threads, since the
    // reads, not the disk, take the time once the file is in the cache.
    // An incomplete last page (a write the disk had no room for) is left
    // aside, as the engine leaves it.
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
    // after another from the first page would have met first; below it
    // every page was read.
    qint64 firstBroken = std::numeric_limits<qint64>::max();
    std::vector<qint64> zeroPages;
    std::vector<Link> links;
    qint64 lastWritten = 0;
    for (const PageScan& scan : scans) {
        zeroPages.insert(zeroPages.end(), scan.zeroPages.begin(), scan.zeroPages.end());
        links.insert(links.end(), scan.links.begin(), scan.links.end());
        lastWritten = std::max(lastWritten, scan.lastWritten);
        if (scan.stop) {
            if (scan.stop->kind == FileFault::None)
                return {};
            firstBroken = scan.stop->page;
            break;
        }
    }

    // A page the structure points at is lost when it is all zero or beyond
    // the end. The engine writes a page before any page that points at it,
    // and a page inventory before a page it hands out: a target found zero
    // is read again after the page that points at it was read (and once
    // more after that page was read again, as it may since point
    // elsewhere), so a page another process writes meanwhile is taken as
    // it then stands. Zero pages nothing points at are pages handed out
    // and never used, as a crash or a full disk leaves them.
    links.push_back(Link{quint32(InventoryPage(0, pageSize)), -1});
    for (qint64 sequence = 1; InventoryPage(sequence, pageSize) < lastWritten; ++sequence)
        links.push_back(Link{quint32(InventoryPage(sequence, pageSize)), -1});
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        return a.target != b.target ? a.target < b.target : a.source < b.source;
    });
    qint64 soundTarget = -1;
    for (const Link& link : links) {
        const qint64 target = link.target;
        if (target >= firstBroken)
            break;
        if (target == soundTarget ||
            (target < pages && !std::binary_search(zeroPages.begin(), zeroPages.end(), target)))
            continue; // read as written in the scan
        if (standsWritten(file, pageSize, target)) {
            soundTarget = target;
            continue;
        }
        if (link.source >= 0 && !stillPointsAt(file, pageSize, link.source, link.target))
            continue;
        if (standsWritten(file, pageSize, target)) {
            soundTarget = target;
            continue;
        }
        return fault(FileFault::BrokenPage, target);
    }
    if (firstBroken != std::numeric_limits<qint64>::max())
        return fault(FileFault::BrokenPage, firstBroken);

    // The states that keep the engine from opening the file at all.
    const quint16 flags = qFromLittleEndian<quint16>(head + FlagsAt);
    if (flags & CryptFlags)
        return fault(FileFault::Encrypted);
    if ((flags & ChangesAsideFlags) &&
        !QFileInfo::exists(changesFileOf(path, header.constData(), pageSize, structure)))
        return fault(FileFault::ChangesAside);
    if (flags & ShutDownFlag)
        return fault(FileFault::ShutDown);
    return {};
}

bool HasBrokenPage(const QString& path) {
    const FileFault kind = FindDatabaseFileFault(path).kind;
    return kind == FileFault::NotADatabase || kind == FileFault::BrokenPage;
}

bool KeepsChangesAside(const QString& path) {
    const ReadOnlyFile file(path);
    char head[64] = {};
    return file.Size() >= qint64(sizeof head) && file.Read(0, head, sizeof head) && head[0] == HeaderPageType &&
           (qFromLittleEndian<quint16>(head + FlagsAt) & ChangesAsideFlags);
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
    ReadOnlyFile file(path);
    char head[64] = {};
    if (file.Size() >= qint64(sizeof head) && file.Read(0, head, sizeof head) && head[0] == HeaderPageType) {
        const int pageSize = qFromLittleEndian<quint16>(head + PageSizeAt);
        QByteArray header(std::clamp(pageSize, 1024, 32768), '\0');
        if (pageSize == header.size() && file.Read(0, header.data(), pageSize))
            return changesFileOf(path, header.constData(), pageSize,
                                 qFromLittleEndian<quint16>(head + StructureAt) & 0x7fff);
    }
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
