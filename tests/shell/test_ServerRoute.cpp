#include "DataUnit.h"
#include "FileModesHold.h"
#include "ForeignListener.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "ProgramEngineRoot.h"
#include "Paths.h"
#include "ScriptedDialogs.h"
#include "SinhronizeUnit.h"
#include "StartUp.h"
#include "StartedProgram.h"
#include "StatusNote.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <ostream>

namespace {

// Counts the showings of the window that says the start waits for a server.
class WaitShowings : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->objectName() == QLatin1String("StartUpStatus"))
            ++count;
        return false;
    }

public:
    int count = 0;
};

} // namespace

// Another account listening on the port of the shipped prefix would receive
// the login and every client, and could plant clients of its own. The start
// passes it over without a wait, opens the user's own files, and says once
// in the status bar why the server was not used; later saves do not ask it
// either.
TEST(StartUpServerRoute, AServerOfAnotherAccountOnThisMachineIsPassedOverAndSaid) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    TempHome home;
    ScriptedDialogs dialogs;
    ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
    SeedUserData();
    const QString prefix = QStringLiteral("localhost/%1:").arg(listener.Port());
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("settings"), QStringLiteral("ConnectionPrefix"), prefix);

    WaitShowings waits;
    qApp->installEventFilter(&waits);
    CreateForms();
    ASSERT_TRUE(ShowMainForm());
    qApp->removeEventFilter(&waits);
    QApplication::processEvents();
    EXPECT_EQ(waits.count, 0);
    EXPECT_EQ(DataModule2->IBDatabase1->DatabaseName, UserDatabasePath(home));
    QLabel* note = StatusNoteLabel(Form1);
    ASSERT_NE(note, nullptr);
    // The whole note; the status bar shows as much as fits.
    EXPECT_EQ(note->toolTip(),
              QStringLiteral("Server %1 on port %2 belongs to another account and was not used; "
                             "working without it.")
                  .arg(prefix)
                  .arg(listener.Port()));
    SyncWithUniformBase(UserDatabasePath(home), QStringLiteral("CLIENTS"), QStringLiteral("Z61"));
    EXPECT_EQ(listener.Connections(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    DestroyForms();
}

namespace {

// What keeps the engine in this process from opening a file.
enum class Spoil { Missing, Unreadable, WaitsForItsDelta };

struct SpoiltFile {
    const char* name;
    bool shared; // Uniform.fdb, else BASE.fdb
    Spoil spoil;
};

// Sets the bit of the header's flags word (offset 42) that says a backup
// holds the file: the engine then wants the file's .delta beside it.
bool flagBackupUnderWay(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(42))
        return false;
    uchar word[2];
    if (file.read(reinterpret_cast<char*>(word), 2) != 2)
        return false;
    qToLittleEndian<quint16>(qFromLittleEndian<quint16>(word) | 0x400, word);
    return file.seek(42) && file.write(reinterpret_cast<const char*>(word), 2) == 2;
}

// The case's name, not its bytes, in the test's name and messages.
void PrintTo(const SpoiltFile& file, std::ostream* out) {
    *out << file.name;
}

} // namespace

class SpoiltFileRoute : public testing::TestWithParam<SpoiltFile> {};

// A file the engine in this process cannot open is not handed to whatever
// listens on this machine's server port: a listener of another account on
// the port the client library is configured with takes no connection, not
// from the file's own routes, the start-up, its synchronisation and
// upgrade, nor a save's push.
TEST_P(SpoiltFileRoute, GoesToNoListener) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    ForeignListener listener(AccountId("nobody", 65534));
    ASSERT_TRUE(listener.Started());
    // The program's own root with the server port at the listener's: the
    // default prefix is still checked and handed on the standard port.
    ProgramEngineRoot root({QStringLiteral("RemoteServicePort=%1").arg(listener.Port())});
    ASSERT_TRUE(root.Made());

    TempHome home;
    ScriptedDialogs dialogs;
    ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
    // Where the main window will look for the shared base; it is not built yet.
    const QString sharedFolder = ResolvePath(SeedUserData(), QStringLiteral("Uniform Base"));
    QDir().mkpath(sharedFolder);
    const QString shared = sharedFolder + QStringLiteral("/Uniform.fdb");
    ASSERT_TRUE(
        QFile::copy(ResolvePath(ProgramFolder(), QStringLiteral("defUniformDB/Uniform.fdb")), shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const SpoiltFile c = GetParam();
    const QString path = c.shared ? shared : UserDatabasePath(home);
    switch (c.spoil) {
    case Spoil::Missing:
        ASSERT_TRUE(QFile::remove(path));
        break;
    case Spoil::Unreadable:
        ASSERT_TRUE(QFile::setPermissions(path, {}));
        break;
    case Spoil::WaitsForItsDelta:
        ASSERT_TRUE(flagBackupUnderWay(path));
        break;
    }
    {
        // Root opens whatever a mode says; the start's own thread does not here.
        std::optional<FileModesHold> modes;
        if (c.spoil == Spoil::Unreadable)
            modes.emplace();
        for (const QString& prefix : {QStringLiteral("localhost:"), QString()}) {
            TIBDatabase db;
            EXPECT_ANY_THROW(ConnectDatabase(nullptr, &db, prefix, path)) << prefix.toStdString();
        }
        CreateForms();
        if (ShowMainForm())
            SyncWithUniformBase(UserDatabasePath(home), QStringLiteral("CLIENTS"), QStringLiteral("Z61"));
        DestroyForms();
    }
    EXPECT_EQ(listener.Connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SpoiltFileRoute,
                         testing::Values(SpoiltFile{"BaseMissing", false, Spoil::Missing},
                                         SpoiltFile{"BaseUnreadable", false, Spoil::Unreadable},
                                         SpoiltFile{"BaseWaitsForItsDelta", false, Spoil::WaitsForItsDelta},
                                         SpoiltFile{"SharedMissing", true, Spoil::Missing},
                                         SpoiltFile{"SharedUnreadable", true, Spoil::Unreadable},
                                         SpoiltFile{"SharedWaitsForItsDelta", true, Spoil::WaitsForItsDelta}),
                         [](const auto& info) { return std::string(info.param.name); });
