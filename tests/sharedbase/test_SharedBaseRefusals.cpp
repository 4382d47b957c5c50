// A shared client base the program may not use as it stands (damaged pages,
// a mode that shuts this user out) is neither written to nor passed over in
// silence: the user is told once what is true, and the change waits.
#include "ClientStore.h"
#include "DamagedPages.h"
#include "EngineFileClaim.h"
#include "FileModesHold.h"
#include "FileRefusalText.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "Paths.h"
#include "SinhronizeUnit.h"
#include "ULocalization.h"
#include "UniformPending.h"
#include "UsedDatabase.h"
#include "test_ClientProgram.h"

#include <QFile>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

class SharedBaseRefusalTest : public ClientProgram {
protected:
    void sync(const QString& key) { SyncWithUniformBase(basePath(), QStringLiteral("CLIENTS"), key); }

    // The shared base the program ships, where the program looks for it.
    void copyShippedBase() {
        QDir().mkpath(maker + QStringLiteral("/Uniform Base"));
        ASSERT_TRUE(QFile::copy(ResolvePath(ProgramFolder(), QStringLiteral("defUniformDB/Uniform.fdb")),
                                uniformPath()));
        ASSERT_TRUE(QFile::setPermissions(uniformPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    QStringList pending() {
        TIBDatabase db;
        db.DatabaseName = basePath();
        db.Open();
        return PendingPushes(&db);
    }

    QString said(const char* key) const {
        return LocalizedText(QLatin1String(key)).arg(QDir::toNativeSeparators(uniformPath()));
    }
};

namespace {

struct Damage {
    const char* name;
    int page;               // where 32 KiB of random bytes begin
    bool synchronisedFirst; // the base has served a synchronisation before
};

const Damage Damages[] = {
    {"ShippedBaseAtPage108", 108, false},
    {"ShippedBaseAtPage54", 54, false},
    {"SynchronisedBaseAtPage108", 108, true},
};

} // namespace

class DamagedSharedBaseTest : public SharedBaseRefusalTest, public testing::WithParamInterface<Damage> {};

// Not a byte of the file changes: not at the start's schema step, not by the
// pushes of the clients saved afterwards, not by a code taken for a new one.
TEST_P(DamagedSharedBaseTest, IsNeverWrittenToAndSaidOnceAsDamaged) {
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    copyShippedBase();
    if (GetParam().synchronisedFirst) {
        sync(QString());
        ASSERT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna"}));
    }
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    const QByteArray bytes = DamagePages(uniformPath(), GetParam().page, 32 * 1024, 61);
    ASSERT_FALSE(bytes.isEmpty());
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Anna, changed' WHERE CODE_CLIENT = 'Z61'"));

    testing::internal::CaptureStderr();
    sync(QString());
    sync(QStringLiteral("Z61"));
    sync(QStringLiteral("Z61"));
    EXPECT_FALSE(WithUniformBase([](TIBDatabase*) {}));
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(ReadFile(uniformPath()) == bytes) << "the damaged shared base was written to";
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, said("SharedBaseDamaged"));
    // The change stays here and waits for its push.
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Anna, changed"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));
}

INSTANTIATE_TEST_SUITE_P(Pages, DamagedSharedBaseTest, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

namespace {

// A shared base its pages or header keep from use, and what the user is told.
struct Unusable {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* said;   // the key of the message
    const char* reason; // the key of what its header or the engine says; none for damage
};

void PrintTo(const Unusable& unusable, std::ostream* out) {
    *out << unusable.name;
}

const Unusable Unusables[] = {
    {"ZeroedDataPage",
     [](const QString& path) {
         const int page = FirstDataPageOf(path, QStringLiteral("TABLE1"));
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     "SharedBaseDamaged", nullptr},
    {"CutShort",
     [](const QString& path) { ASSERT_TRUE(CutToPages(path, int(QFile(path).size() / 8192 * 2 / 3))); },
     "SharedBaseDamaged", nullptr},
    {"Encrypted", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x40)); }, "SharedBaseUnusable",
     "HeaderSaysEncrypted"},
    {"ChangesKeptAsideInAMissingFile", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x400)); },
     "SharedBaseUnusable", "HeaderSaysChangesAside"},
    {"ChangesKeptAsideInAnUnreadableFile",
     [](const QString& path) {
         ASSERT_TRUE(SetHeaderFlags(path, 0x400));
         WriteFile(ChangesFileOf(path), "no changes of a database");
     },
     "SharedBaseUnusable", "HeaderSaysChangesAside"},
    {"ShutDown", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x1000)); }, "SharedBaseUnusable",
     "HeaderSaysShutDown"},
    {"OfAnotherStructure",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(18));
         file.write("\x0b\x80", 2);
     },
     "SharedBaseUnusable", "OtherStructure"},
};

} // namespace

class UnusableSharedBaseTest : public SharedBaseRefusalTest, public testing::WithParamInterface<Unusable> {
protected:
    QString told() const {
        if (!GetParam().reason)
            return said(GetParam().said);
        QString reason = LocalizedText(QLatin1String(GetParam().reason));
        if (reason.contains(QLatin1String("%1")))
            reason = reason.arg(QDir::toNativeSeparators(ChangesFileOf(uniformPath())));
        return LocalizedText(QLatin1String(GetParam().said))
            .arg(QDir::toNativeSeparators(uniformPath()), reason);
    }
};

// A shared base grown by use and pulled once, then damaged or made unusable:
// no later synchronisation, push or code reservation writes a byte to it
// (nor to its changes file), the user is told once, naming the file and
// why, and the change waits here.
TEST_P(UnusableSharedBaseTest, IsNeverWrittenToAndSaidOnceAsSuch) {
    makeUniformBase();
    ASSERT_GT(GrowByUse(uniformPath(), QStringLiteral("TABLE1"), 150), 0);
    addClient(uniformPath(), "TABLE1", QStringLiteral("Z6999"), QStringLiteral("Anna"));
    sync(QString());
    ASSERT_EQ(exec(basePath(), QStringLiteral("SELECT NAME FROM CLIENTS WHERE CODE_CLIENT = 'Z6999'")),
              QStringList({"Anna"}));
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    GetParam().make(uniformPath());
    const QByteArray bytes = ReadFile(uniformPath());
    const QByteArray changes = ReadFile(ChangesFileOf(uniformPath()));
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Anna, changed' WHERE CODE_CLIENT = 'Z6999'"));

    testing::internal::CaptureStderr();
    sync(QStringLiteral("Z6999"));
    sync(QString());
    sync(QStringLiteral("Z6999"));
    EXPECT_FALSE(WithUniformBase([](TIBDatabase*) {}));
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(ReadFile(uniformPath()) == bytes) << "the shared base was written to";
    EXPECT_TRUE(ReadFile(ChangesFileOf(uniformPath())) == changes) << "its changes file was written to";
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, told());
    EXPECT_TRUE(dialogs.shown[0].text.contains(QDir::toNativeSeparators(uniformPath())));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT NAME FROM CLIENTS WHERE CODE_CLIENT = 'Z6999'")),
              QStringList({"Anna, changed"}));
    EXPECT_EQ(pending(), QStringList({"Z6999"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableSharedBaseTest, testing::ValuesIn(Unusables),
                         [](const testing::TestParamInfo<Unusable>& info) { return info.param.name; });

// Said in the user's language.
TEST_F(SharedBaseRefusalTest, AnUnusableSharedBaseIsSaidInTheUsersLanguage) {
    TIniFile(OptionsFile())
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
    SetCurrentLanguage(QStringLiteral("Russian"));
    copyShippedBase();
    ASSERT_TRUE(SetHeaderFlags(uniformPath(), 0x1000));
    const QByteArray bytes = ReadFile(uniformPath());
    testing::internal::CaptureStderr();
    sync(QString());
    testing::internal::GetCapturedStderr();
    SetCurrentLanguage(QString());
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Общую базу клиентов ") + QDir::toNativeSeparators(uniformPath()) +
                        QStringLiteral(" нельзя использовать в таком виде: в заголовке файла указано, "
                                       "что база остановлена")))
        << text.toStdString();
    EXPECT_TRUE(ReadFile(uniformPath()) == bytes);
}

// A failure of this program's own database is put down to that file on the
// standard error stream, not to the shared base, and is no shared-base message.
TEST_F(SharedBaseRefusalTest, AFailureOfThisProgramsOwnDatabaseIsNamedAsSuch) {
    makeUniformBase();
    WriteFile(basePath(), "not a database");
    testing::internal::CaptureStderr();
    sync(QString());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Tavik: client base " + QDir::toNativeSeparators(basePath()).toStdString() + ": "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("shared client base"), std::string::npos) << said;
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

namespace {

// A shared base the program cannot use for a while, and how it comes back.
struct Refusal {
    const char* name;
    // What the user is told about the shared base at `path`.
    std::function<QString(const QString& path)> said;
    // Makes the shared base at `path` unusable and returns what makes it
    // usable again; `scratch` is a folder of the test's own.
    std::function<std::function<void()>(const QString& path, const QString& scratch)> refuse;
    bool modesHeld;         // the program runs as its user: root passes over file modes
    QStringList words = {}; // what the message must say besides
    bool needsRoot = false; // another account's file can only be made by root
};

QString saidByKey(const char* key, const QString& path) {
    return LocalizedText(QLatin1String(key)).arg(QDir::toNativeSeparators(path));
}

// What keeps the user from the shared base, said with what the user can do.
QString saidRefused(FileRefusal::Kind kind, const QString& at, bool folder, const QString& path,
                    const QString& owner = QString()) {
    FileRefusal refusal;
    refusal.kind = kind;
    refusal.at = at;
    refusal.folder = folder;
    refusal.owner = owner;
    return SharedBaseRefusedText(refusal, path);
}

constexpr uid_t Nobody = 65534;

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

} // namespace

class RefusedSharedBaseTest : public SharedBaseRefusalTest, public testing::WithParamInterface<Refusal> {
protected:
    // A save of the client card: the client's row and its waiting push in
    // one transaction, then its push.
    void saveName(const QString& name) {
        {
            TIBDatabase db;
            db.DatabaseName = basePath();
            db.Open();
            InOwnTransaction(&db, [&] {
                const QVariantMap before = StoredClientRow(&db, QStringLiteral("Z61"));
                SqlRows(db.Sql(), QStringLiteral("UPDATE CLIENTS SET NAME = ? WHERE CODE_CLIENT = 'Z61'"),
                        {name});
                RecordPendingPush(&db, QStringLiteral("Z61"), false, before);
            });
        }
        std::optional<FileModesHold> modes;
        if (GetParam().modesHeld)
            modes.emplace();
        sync(QStringLiteral("Z61"));
    }
};

const Refusal Refusals[] = {
    {"ModeShutsTheUserOut",
     [](const QString& path) { return saidRefused(FileRefusal::Kind::ModeShut, path, false, path); },
     [](const QString& path, const QString&) -> std::function<void()> {
         EXPECT_TRUE(QFile::setPermissions(path, {}));
         return [path] {
             EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         };
     },
     true,
     {"This user may neither read nor write the file", "chmod u+rw", "Clients changed here wait"}},
    // The folder of the shared base shut: the file in it is there, only
    // hidden, and is not made anew.
    {"FolderShutsTheUserOut",
     [](const QString& path) {
         return saidRefused(FileRefusal::Kind::FolderShut, QFileInfo(path).path(), true, path);
     },
     [](const QString& path, const QString&) -> std::function<void()> {
         const QString folder = QFileInfo(path).path();
         EXPECT_TRUE(QFile::setPermissions(folder, {}));
         return [folder] {
             EXPECT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner));
         };
     },
     true,
     {"This user may not open or write the folder", "chmod u+rwx", "Clients changed here wait"}},
    {"OwnedByAnotherAccount",
     [](const QString& path) {
         return saidRefused(FileRefusal::Kind::OtherOwner, path, false, path, QStringLiteral("nobody"));
     },
     [](const QString& path, const QString&) -> std::function<void()> {
         EXPECT_EQ(chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
         return [path] { EXPECT_EQ(chown(QFile::encodeName(path).constData(), geteuid(), getegid()), 0); };
     },
     true,
     {"belongs to the account nobody", "sudo chown", "Clients changed here wait"},
     true},
    {"Missing", [](const QString& path) { return saidByKey("SharedBaseMissing", path); },
     [](const QString& path, const QString& scratch) -> std::function<void()> {
         // Gone, and no shipped copy to start one from.
         const QString away = path + QStringLiteral(".away");
         EXPECT_TRUE(QFile::rename(path, away));
         const QByteArray program = qgetenv("TAVIK_PROGRAM_DIR");
         qputenv("TAVIK_PROGRAM_DIR", QFile::encodeName(scratch));
         return [path, away, program] {
             qputenv("TAVIK_PROGRAM_DIR", program);
             EXPECT_TRUE(QFile::rename(away, path));
         };
     },
     false},
    {"OpenThroughAnotherLockFolder",
     [](const QString& path) { return saidByKey("SharedBaseInUseElsewhere", path); },
     [](const QString& path, const QString& scratch) -> std::function<void()> {
         std::shared_ptr<EngineFileClaim> foreign = EngineFileClaim::Claim(path, scratch);
         EXPECT_NE(foreign, nullptr);
         return [foreign]() mutable { foreign.reset(); };
     },
     false},
};

// The user is told once, naming the shared base and why it cannot be used,
// that the change waits here; it waits through later saves, and the first
// save after the shared base is usable again sends it.
TEST_P(RefusedSharedBaseTest, TheChangeWaitsTheUserIsToldOnceAndTheNextSaveSendsIt) {
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another account";
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    makeUniformBase();
    sync(QString());
    ASSERT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna"}));
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();

    const QString scratch = home.File(QStringLiteral("scratch"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    std::function<void()> allow = GetParam().refuse(uniformPath(), scratch);
    testing::internal::CaptureStderr();
    saveName(QStringLiteral("Anna Maria"));
    saveName(QStringLiteral("Anna Maria Tamm"));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, GetParam().said(uniformPath()));
    for (const QString& words : GetParam().words)
        EXPECT_TRUE(dialogs.shown[0].text.contains(words))
            << words.toStdString() << " | " << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Anna Maria Tamm"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));

    allow();
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna"}));
    saveName(QStringLiteral("Anna-Maria Tamm"));
    EXPECT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna-Maria Tamm"}));
    EXPECT_TRUE(pending().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSharedBaseTest, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The first start on a full disk: the shared base cannot be made from the
// program's copy. The user is told so once, naming the folder, with what to
// do (nothing is said to be missing or unreadable); nothing half made is
// left, and the first save once there is room makes it and sends the client
// that waited.
TEST_F(SharedBaseRefusalTest, AFullDiskAtTheFirstStartIsSaidAndTheBaseIsMadeOnceThereIsRoom) {
    addClient(basePath(), "CLIENTS", QStringLiteral("Z61"), QStringLiteral("Anna"));
    const QString folder = maker + QStringLiteral("/Uniform Base");
    ASSERT_FALSE(QFileInfo::exists(uniformPath()));
    testing::internal::CaptureStderr();
    {
        FullDisk full;
        sync(QString());
        exec(basePath(), QStringLiteral("UPDATE CLIENTS SET NAME = 'Anna Maria' WHERE CODE_CLIENT = 'Z61'"));
        sync(QStringLiteral("Z61"));
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString text = dialogs.shown[0].text;
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(text, saidRefused(FileRefusal::Kind::NoRoom, folder, true, uniformPath()))
        << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("There is no room left on the disk of the folder ") +
                                QDir::toNativeSeparators(folder)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Free some space on that disk"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("missing"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("cannot be read"))) << text.toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "something half made was left";
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Anna Maria"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));

    sync(QStringLiteral("Z61"));
    EXPECT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z61=Anna Maria"}));
    EXPECT_TRUE(pending().isEmpty());
}
