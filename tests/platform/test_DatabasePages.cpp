// A database file is read page by page before the engine opens it: a damaged
// one, or one whose header keeps the engine from it, is never opened and so
// never written to; a sound one, however long in use, always opens.
#include "DamagedPages.h"
#include "Database.h"
#include "DatabasePages.h"
#include "EngineWriter.h"
#include "TempHome.h"
#include "UsedDatabase.h"

#include <QFile>
#include <QtEndian>
#include <atomic>
#include <functional>
#include <thread>
#include <cstdio>
#include <utility>
#include <gtest/gtest.h>

namespace {

int pageSizeOf(const QByteArray& bytes) {
    return qFromLittleEndian<quint16>(bytes.constData() + 16);
}

class DatabasePagesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(UsedProgramDatabase().size(), 0);
        WriteFile(path, UsedProgramDatabase());
    }
    int pages() const { return int(UsedProgramDatabase().size() / pageSizeOf(UsedProgramDatabase())); }

    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
};

struct Damage {
    const char* name;
    std::function<void(const QString& path, int pages)> make;
    FileFault kind;
    // Whether the engine's validation runs to its end on the file: it never
    // ends on a file whose first page inventory is gone.
    bool validated = true;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage Damages[] = {
    {"ZeroedDataPage",
     [](const QString& path, int) {
         const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     FileFault::BrokenPage},
    {"ZeroedPointerPage",
     [](const QString& path, int) {
         const int page = FirstListingPageOf(path, QStringLiteral("CLIENTS"), ListingPage::Pointers);
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     FileFault::BrokenPage},
    {"ZeroedIndexRootPage",
     [](const QString& path, int) {
         const int page = FirstListingPageOf(path, QStringLiteral("CLIENTS"), ListingPage::IndexRoot);
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     FileFault::BrokenPage},
    {"ZeroedTreePage",
     [](const QString& path, int) {
         const int page = FirstListingPageOf(path, QStringLiteral("CLIENTS"), ListingPage::Tree);
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     FileFault::BrokenPage},
    {"RandomBytesAtPage54",
     [](const QString& path, int) { ASSERT_FALSE(DamagePages(path, 54, 32 * 1024, 7).isEmpty()); },
     FileFault::BrokenPage},
    {"RandomBytesAtPage108",
     [](const QString& path, int) { ASSERT_FALSE(DamagePages(path, 108, 32 * 1024, 8).isEmpty()); },
     FileFault::BrokenPage},
    {"RandomBytesAtPage200",
     [](const QString& path, int) { ASSERT_FALSE(DamagePages(path, 200, 32 * 1024, 9).isEmpty()); },
     FileFault::BrokenPage},
    {"ZeroedPageInventory", [](const QString& path, int) { ASSERT_TRUE(ZeroPages(path, 1, 1)); },
     FileFault::BrokenPage, false},
    {"CutAtAPage", [](const QString& path, int pages) { ASSERT_TRUE(CutToPages(path, pages * 2 / 3)); },
     FileFault::BrokenPage},
    {"CutWithinAPageInUse",
     [](const QString& path, int) {
         const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
         ASSERT_GT(page, 0);
         QFile file(path);
         ASSERT_TRUE(file.resize(qint64(page) * pageSizeOf(ReadFile(path)) + 100));
     },
     FileFault::BrokenPage},
    {"Empty", [](const QString& path, int) { WriteFile(path, QByteArray()); }, FileFault::NotADatabase},
    {"Text", [](const QString& path, int) { WriteFile(path, QByteArray(9000, 'x')); },
     FileFault::NotADatabase},
    {"Encrypted", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x40)); },
     FileFault::Encrypted},
    {"BeingEncrypted", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x04)); },
     FileFault::Encrypted},
    {"ChangesKeptAside", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x400)); },
     FileFault::ChangesAside},
    {"ChangesBeingMerged", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x800)); },
     FileFault::ChangesAside},
    {"ShutDown", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x1000)); },
     FileFault::ShutDown},
    {"ShutDownToOneConnection", [](const QString& path, int) { ASSERT_TRUE(SetHeaderFlags(path, 0x1080)); },
     FileFault::ShutDown},
};

} // namespace

// Every page's header is as the engine writes it, and the pages still zero
// are ones the inventory keeps free: no false alarm on files grown by use,
// nor on the seeds the program ships.
TEST_F(DatabasePagesTest, FilesGrownByUseAndTheShippedSeedsAreSound) {
    EXPECT_GT(ZeroPageCount(path), 0) << "no page the file grew by and has not used";
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None);
    const QString shared = home.File(QStringLiteral("Uniform.fdb"));
    ASSERT_EQ(CreateDatabaseFromScript(shared, SharedBaseScript()), QString());
    ASSERT_GT(GrowByUse(shared, QStringLiteral("TABLE1"), 300, 4), 0);
    EXPECT_GT(ZeroPageCount(shared), 0);
    EXPECT_EQ(FindDatabaseFileFault(shared).kind, FileFault::None);
    for (const char* seed : {"Z6/BASE.fdb", "defUniformDB/Uniform.fdb"})
        EXPECT_EQ(FindDatabaseFileFault(BuildProgramFolder() + QLatin1String(seed)).kind, FileFault::None)
            << seed;
    TIBDatabase db;
    db.DatabaseName = path;
    EXPECT_NO_THROW(db.Open());
}

// The header's states the engine works with are no fault: forced writes
// off, no room kept for record versions, read-only, shut down to all but the
// administrator (whom the program logs in as), changes kept aside in a
// .delta file that is there; nor are pages the file grew by at its end, nor
// an incomplete last page.
TEST_F(DatabasePagesTest, TheHeadersWorkingStatesAndPagesGrownAtTheEndAreNoFault) {
    const struct {
        const char* name;
        quint16 bits, cleared;
    } states[] = {
        {"forced writes off", 0, 0x2},    {"no room for versions", 0x8, 0},
        {"read-only", 0x20, 0},           {"shut down to the administrator", 0x80, 0},
        {"changes kept aside", 0x400, 0},
    };
    const QByteArray sound = ReadFile(path);
    WriteFile(EDatabaseUnusable::ChangesFile(path), "changes");
    for (const auto& state : states) {
        WriteFile(path, sound);
        ASSERT_TRUE(SetHeaderFlags(path, state.bits, state.cleared));
        EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None) << state.name;
    }
    // A last page the disk had no room for, which nothing points at.
    WriteFile(path, sound.left(sound.size() - 100));
    EXPECT_EQ(ValidationErrors(path), QString());
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None) << "an incomplete last page";
    WriteFile(path, sound + QByteArray(8 * pageSizeOf(sound), '\0'));
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None) << "grown by eight pages";
    QFile::remove(EDatabaseUnusable::ChangesFile(path));
    TIBDatabase db;
    db.DatabaseName = path;
    EXPECT_NO_THROW(db.Open());
}

class DamagedFileTest : public DatabasePagesTest, public testing::WithParamInterface<Damage> {};

// Found by its pages or header, refused before the engine opens it, and not
// a byte of the file changes.
TEST_P(DamagedFileTest, IsFoundAndNeverOpened) {
    GetParam().make(path, pages());
    const QByteArray bytes = ReadFile(path);
    if (GetParam().validated &&
        (GetParam().kind == FileFault::BrokenPage || GetParam().kind == FileFault::NotADatabase)) {
        EXPECT_NE(ValidationErrors(path), QString()) << "the engine's validation finds no error";
    }
    const DatabaseFileFault found = FindDatabaseFileFault(path);
    EXPECT_EQ(found.kind, GetParam().kind);
    EXPECT_EQ(HasBrokenPage(path),
              GetParam().kind == FileFault::BrokenPage || GetParam().kind == FileFault::NotADatabase);
    TIBDatabase db;
    db.DatabaseName = path;
    try {
        db.Open();
        ADD_FAILURE() << "the damaged file was opened";
    } catch (const EDatabaseUnusable& refused) {
        EXPECT_EQ(refused.Path, path);
        EXPECT_EQ(refused.Fault.kind, GetParam().kind);
        EXPECT_TRUE(refused.Message().contains(path)) << refused.what();
    }
    EXPECT_FALSE(db.Connected());
    EXPECT_TRUE(ReadFile(path) == bytes) << "the damaged file was written to";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A zero page is lost only where the structure points at it: here a
// pointer page lists a data page in each run of pages an inventory covers,
// and every inventory before a page in use must be there (the first
// covers the pages up to the second one, which lies at the last page of
// that range, and so on). A zero page the inventory marks in use and
// nothing points at is a page handed out and never written, as a crash
// leaves it. Whichever run of pages finds a page, it is judged alike. A
// sparse file of 4 KiB pages reaches the third range without taking room
// on the disk.
TEST(DatabasePages, AZeroPageIsLostOnlyWhereTheStructurePointsAtIt) {
    constexpr int PageSize = 4096;
    constexpr qint64 PerInventory = (PageSize - 28) * 8;
    constexpr qint64 Pages = 2 * PerInventory + 100;
    const qint64 inventories[] = {1, PerInventory - 1, 2 * PerInventory - 1};
    constexpr qint64 PointerPage = 3;
    const qint64 dataPages[] = {2, PerInventory + 5, 2 * PerInventory + 7};
    // Marked in use, never written, pointed at by nothing.
    const qint64 orphans[] = {4, PerInventory + 6, 2 * PerInventory + 8};
    TempHome home;
    const QString path = home.File(QStringLiteral("sparse.fdb"));
    const auto page = [](char type, qint64 number) {
        QByteArray bytes(PageSize, '\0');
        bytes[0] = type;
        qToLittleEndian<quint32>(quint32(number), bytes.data() + 12);
        return bytes;
    };
    const auto make = [&] {
        QFile file(path);
        file.remove();
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(Pages * PageSize));
        QByteArray header = page(1, 0);
        qToLittleEndian<quint16>(PageSize, header.data() + 16);
        qToLittleEndian<quint16>(0x800C, header.data() + 18);
        file.write(header);
        for (int i = 0; i < 3; ++i) {
            QByteArray inventory = page(2, inventories[i]);
            inventory.replace(28, PageSize - 28, QByteArray(PageSize - 28, '\xff'));
            const auto markUsed = [&](qint64 used) {
                const qint64 bit = used - i * PerInventory;
                if (bit >= 0 && bit < PerInventory)
                    inventory[28 + bit / 8] = char(quint8(inventory[28 + bit / 8]) & ~(1u << (bit % 8)));
            };
            markUsed(0);
            markUsed(PointerPage);
            for (const auto* used : {&inventories, &dataPages, &orphans})
                for (const qint64 number : *used)
                    markUsed(number);
            file.seek(inventories[i] * PageSize);
            file.write(inventory);
        }
        // The pointer page: its slot count at 24, a data page per slot from 32.
        QByteArray pointers = page(4, PointerPage);
        qToLittleEndian<quint16>(3, pointers.data() + 24);
        for (int slot = 0; slot < 3; ++slot)
            qToLittleEndian<quint32>(quint32(dataPages[slot]), pointers.data() + 32 + 4 * slot);
        file.seek(PointerPage * PageSize);
        file.write(pointers);
        for (const qint64 used : dataPages) {
            file.seek(used * PageSize);
            file.write(page(5, used));
        }
    };
    make();
    EXPECT_EQ(ZeroPageCount(path), Pages - 8);
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None) << "orphan pages found lost";
    for (const qint64 lost : {dataPages[0], dataPages[1], dataPages[2], inventories[1], inventories[2]}) {
        make();
        ASSERT_TRUE(ZeroPages(path, int(lost), 1));
        const DatabaseFileFault found = FindDatabaseFileFault(path);
        EXPECT_EQ(found.kind, FileFault::BrokenPage) << lost;
        EXPECT_EQ(found.page, lost);
    }
    // The pages are read in runs side by side; of two broken pages the one
    // nearer the start is named, wherever each run reaches its own first.
    const auto breakPage = [&](qint64 number) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(number * PageSize);
        file.write(page(char(0xEE), number));
    };
    for (const auto& [first, second] : {std::pair<qint64, qint64>{dataPages[1], dataPages[2]},
                                        {inventories[1] + 1, Pages - 1},
                                        {PointerPage, Pages / 2}}) {
        make();
        breakPage(second);
        breakPage(first);
        const DatabaseFileFault found = FindDatabaseFileFault(path);
        EXPECT_EQ(found.kind, FileFault::BrokenPage) << first;
        EXPECT_EQ(found.page, first);
    }
    // A lost page comes before a broken page further on.
    make();
    breakPage(Pages - 1);
    ASSERT_TRUE(ZeroPages(path, int(dataPages[1]), 1));
    EXPECT_EQ(FindDatabaseFileFault(path).page, dataPages[1]);
    // Cut before the third inventory page: the data page listed beyond it
    // is gone; cut within it, it is not whole.
    for (const qint64 end : {inventories[2] * PageSize, dataPages[2] * PageSize + PageSize / 2}) {
        make();
        ASSERT_TRUE(QFile::resize(path, end));
        const DatabaseFileFault found = FindDatabaseFileFault(path);
        EXPECT_EQ(found.kind, FileFault::BrokenPage) << end;
        EXPECT_EQ(found.page, dataPages[2]) << end;
    }
    // An incomplete last page nothing points at is left aside.
    make();
    ASSERT_TRUE(QFile::resize(path, Pages * PageSize - 100));
    EXPECT_EQ(FindDatabaseFileFault(path).kind, FileFault::None);
}

// Another process adds pages as the engine does, each page before the page
// that points at it, here a page low in the file before a B-tree page
// further on whose sibling it is, while the file is read from its start
// again and again: a page read as zero before it was written is read again
// after the page that points at it, and never taken for a lost one.
TEST(DatabasePages, APageWrittenWhileTheFileIsReadIsJudgedAfterThePageThatPointsAtIt) {
    constexpr int PageSize = 1024;
    constexpr qint64 Added = 3000;
    constexpr qint64 Pages = 2 + 2 * Added;
    constexpr int ChecksWhileWritten = 40;
    TempHome home;
    const QString path = home.File(QStringLiteral("written.fdb"));
    const auto page = [](char type, qint64 number) {
        QByteArray bytes(PageSize, '\0');
        bytes[0] = type;
        qToLittleEndian<quint32>(quint32(number), bytes.data() + 12);
        return bytes;
    };
    int whileWritten = 0;
    while (whileWritten < ChecksWhileWritten) {
        {
            QByteArray start = page(1, 0);
            qToLittleEndian<quint16>(PageSize, start.data() + 16);
            qToLittleEndian<quint16>(0x800C, start.data() + 18);
            start += page(2, 1);
            start.resize(Pages * PageSize, '\0');
            WriteFile(path, start);
        }
        std::atomic<bool> writing = true;
        std::thread writer([&] {
            QFile file(path);
            if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                for (qint64 added = 0; added < Added; ++added) {
                    const qint64 target = 2 + added;
                    const qint64 pointing = 2 + Added + added;
                    file.seek(target * PageSize);
                    file.write(page(5, target));
                    QByteArray tree = page(7, pointing);
                    qToLittleEndian<quint32>(quint32(target), tree.data() + 16);
                    file.seek(pointing * PageSize);
                    file.write(tree);
                }
            writing = false;
        });
        while (writing) {
            const DatabaseFileFault found = FindDatabaseFileFault(path);
            EXPECT_EQ(found.kind, FileFault::None) << "page " << found.page;
            whileWritten += writing;
        }
        writer.join();
        ASSERT_EQ(FindDatabaseFileFault(path).kind, FileFault::None);
    }
    // The same pages, one of them lost.
    ASSERT_TRUE(ZeroPages(path, int(2 + Added / 2), 1));
    EXPECT_EQ(FindDatabaseFileFault(path).page, 2 + Added / 2);
}

// A file changed by another program after this one let go of it is read
// again at the next opening; while it stands as this process left it, the
// engine had it open last and it is not read again.
TEST_F(DatabasePagesTest, AFileChangedSinceThisProcessLetGoOfItIsReadAgain) {
    {
        TIBDatabase db;
        db.DatabaseName = path;
        db.Open();
    }
    const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
    ASSERT_GT(page, 0);
    ASSERT_TRUE(ZeroPages(path, page, 1));
    const QByteArray bytes = ReadFile(path);
    TIBDatabase db;
    db.DatabaseName = path;
    EXPECT_THROW(db.Open(), EDatabaseUnusable);
    EXPECT_TRUE(ReadFile(path) == bytes);
}

// The start-up reads its database's pages while it builds the window; what
// that check found holds at the opening only for the file as it stood then.
// The file is replaced here (a new inode), which a clock too coarse to tell
// two writes apart cannot hide.
TEST_F(DatabasePagesTest, ACheckBegunAheadHoldsOnlyForTheFileAsItStoodThen) {
    const QByteArray sound = ReadFile(path);
    const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
    ASSERT_GT(page, 0);
    ASSERT_TRUE(ZeroPages(path, page, 1));
    const QByteArray damaged = ReadFile(path);
    const auto replaceWith = [&](const QString& file, const QByteArray& bytes) {
        const QString aside = file + QStringLiteral(".new");
        WriteFile(aside, bytes);
        ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(file).constData()), 0);
    };
    const auto opens = [](const QString& file) {
        TIBDatabase db;
        db.DatabaseName = file;
        try {
            db.Open();
            return true;
        } catch (const EDatabaseUnusable&) {
            return false;
        }
    };
    struct Case {
        const char* name;
        const QByteArray& begunOn;
        const QByteArray& openedAs;
    };
    const Case cases[] = {{"sound", sound, sound},
                          {"damaged", damaged, damaged},
                          {"damaged after the check began", sound, damaged},
                          {"mended after the check began", damaged, sound}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = home.File(QStringLiteral("begun%1.fdb").arg(++n));
        WriteFile(file, c.begunOn);
        const DatabaseFileFault begun = BeginDatabaseFileCheck(file).get();
        EXPECT_EQ(begun.kind, &c.begunOn == &sound ? FileFault::None : FileFault::BrokenPage);
        if (&c.openedAs != &c.begunOn)
            replaceWith(file, c.openedAs);
        EXPECT_EQ(opens(file), &c.openedAs == &sound);
        if (&c.openedAs == &damaged)
            EXPECT_TRUE(ReadFile(file) == damaged) << "a damaged file was written";
    }
}
