// A saved or deleted client reaches the shared client base from a thread of
// its own: what the push finds is still said on the main thread, once a
// session, a change it cannot deliver stays waiting, and closing the program
// leaves the shared base with the whole change or the change still waiting.
// A save far down a long register stores the edited client's own row.
#include "ClientPanel.h"
#include "DamagedPages.h"
#include "FileRefusalText.h"
#include "Navigation.h"
#include "SinhronizeUnit.h"
#include "ULocalization.h"
#include "UniformPending.h"
#include "UniformPush.h"
#include "test_ClientProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <stdexcept>

class UniformPushTest : public ClientProgram {
protected:
    // Anna Tamm (Z60) and Boris Kask (Z61) of Tartu on this seat and in the
    // shared base.
    void SetUp() override {
        ClientProgram::SetUp();
        makeUniformBase();
        openRegisterOfTwo();
        SyncWithUniformBase(basePath(), QStringLiteral("CLIENTS"), QString());
        ASSERT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna", "Z61=Boris"}));
        module->ClientsTable->Close();
        module->ClientsTable->Open();
    }

    // The user changes Anna's city on the client card and accepts.
    void saveAnnasCity(const QString& city) {
        TClientPanel* p = form->Panel<TClientPanel>();
        ASSERT_TRUE(module->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z60")));
        p->EditButtonClick();
        p->CityEdit->setText(city);
        p->AcceptButtonClick();
    }

    QStringList pending() {
        TIBDatabase db;
        db.DatabaseName = basePath();
        db.Open();
        return PendingPushes(&db);
    }

    QStringList sharedCity() {
        return exec(uniformPath(), QStringLiteral("SELECT CITY FROM TABLE1 WHERE CODE_CLIENT = 'Z60'"));
    }
};

namespace {

struct Blocked {
    const char* name;
    void (*block)(UniformPushTest& test, const QString& maker, const QString& uniform);
    // The text the user is told.
    QString (*said)(const QString& maker, const QString& uniform);
};

QString clientNotShared(const QString&, const QString&) {
    return LocalizedText(QStringLiteral("ClientNotShared"));
}

const Blocked Blocks[] = {
    // The folder of the shared base cannot be made: a file holds its name.
    {"SharedBaseUnreachable",
     [](UniformPushTest&, const QString& maker, const QString&) {
         QDir(maker + QStringLiteral("/Uniform Base")).removeRecursively();
         QFile blocker(maker + QStringLiteral("/Uniform Base"));
         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
     },
     [](const QString& maker, const QString& uniform) {
         FileRefusal refusal;
         refusal.kind = FileRefusal::Kind::NotAFolder;
         refusal.at = maker + QStringLiteral("/Uniform Base");
         refusal.folder = true;
         const QString said = SharedBaseRefusedText(refusal, uniform);
         EXPECT_TRUE(said.startsWith(QDir::toNativeSeparators(refusal.at) +
                                     QStringLiteral(" is a file, where a folder is needed.")))
             << said.toStdString();
         return said;
     }},
    // The shared base takes no city starting with N.
    {"RowRefused",
     [](UniformPushTest&, const QString&, const QString& uniform) {
         TIBDatabase db;
         db.DatabaseName = uniform;
         db.Open();
         SqlRows(db.Sql(),
                 QStringLiteral("ALTER TABLE TABLE1 ADD CONSTRAINT CK_NO_N CHECK (CITY NOT STARTING 'N')"));
     },
     clientNotShared},
};

} // namespace

class BlockedPushTest : public UniformPushTest, public testing::WithParamInterface<Blocked> {};

TEST_P(BlockedPushTest, TheChangeStaysWaitingAndIsSaidOnce) {
    GetParam().block(*this, maker, uniformPath());
    testing::internal::CaptureStderr();
    saveAnnasCity(QStringLiteral("Narva"));
    WaitForUniformPush();
    saveAnnasCity(QStringLiteral("Nomme"));
    WaitForUniformPush();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna", "Z61=Boris"}));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT CITY FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
              QStringList({"Nomme"}));
    EXPECT_EQ(pending(), QStringList({"Z60"}));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString told = GetParam().said(maker, uniformPath());
    EXPECT_TRUE(dialogs.shown[0].text.contains(told)) << dialogs.shown[0].text.toStdString();
    if (QFileInfo(uniformPath()).isFile()) {
        EXPECT_EQ(sharedCity(), QStringList({"Tartu"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedPushTest, testing::ValuesIn(Blocks),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A shared base that goes bad after this seat pulled it, and what the user
// is told of it.
struct GoneBad {
    const char* name;
    bool (*make)(const QString& uniform);
    const char* said;   // the key of the message
    const char* reason; // the key of what its header says; none for damage
};

const GoneBad GoneBadCases[] = {
    {"ZeroedDataPage",
     [](const QString& uniform) {
         const int page = FirstDataPageOf(uniform, QStringLiteral("TABLE1"));
         return page > 0 && ZeroPages(uniform, page, 1);
     },
     "SharedBaseDamaged", nullptr},
    {"ShutDown", [](const QString& uniform) { return SetHeaderFlags(uniform, 0x1000); }, "SharedBaseUnusable",
     "HeaderSaysShutDown"},
};

} // namespace

class GoneBadPushTest : public UniformPushTest, public testing::WithParamInterface<GoneBad> {};

// The pushes of the saves that follow, on their own thread, never write a
// byte to it; the user is told once, by the file's name, and the change waits.
TEST_P(GoneBadPushTest, TheBackgroundPushWritesNothingToIt) {
    ASSERT_TRUE(GetParam().make(uniformPath()));
    const QByteArray bytes = ReadFile(uniformPath());
    testing::internal::CaptureStderr();
    saveAnnasCity(QStringLiteral("Narva"));
    WaitForUniformPush();
    saveAnnasCity(QStringLiteral("Nomme"));
    WaitForUniformPush();
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(ReadFile(uniformPath()) == bytes) << "the shared base was written to";
    EXPECT_EQ(pending(), QStringList({"Z60"}));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    const QString shown = QDir::toNativeSeparators(uniformPath());
    const QString told = GetParam().reason ? LocalizedText(QLatin1String(GetParam().said))
                                                 .arg(shown, LocalizedText(QLatin1String(GetParam().reason)))
                                           : LocalizedText(QLatin1String(GetParam().said)).arg(shown);
    EXPECT_EQ(dialogs.shown[0].text, told);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneBadPushTest, testing::ValuesIn(GoneBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program closes right after a save: what the shared base and the
// waiting list hold then does not change afterwards, and it is the whole
// change delivered or the change still waiting.
TEST_F(UniformPushTest, ClosingWhileAPushRunsLeavesTheChangeWholeOrWaiting) {
    form->StartUpSucceeded = true;
    saveAnnasCity(QStringLiteral("Narva"));
    form->FormClose();
    const QStringList cityAtClose = sharedCity();
    const QStringList pendingAtClose = pending();
    WaitForUniformPush();
    EXPECT_EQ(sharedCity(), cityAtClose) << "the push went on after the program closed";
    EXPECT_EQ(pending(), pendingAtClose);
    const bool whole = cityAtClose == QStringList({"Narva"}) && pendingAtClose.isEmpty();
    const bool waiting = cityAtClose == QStringList({"Tartu"}) && pendingAtClose == QStringList({"Z60"});
    EXPECT_TRUE(whole || waiting) << cityAtClose.join(u',').toStdString() << " / "
                                  << pendingAtClose.join(u',').toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

// Messages of a push are said on the main thread, through the dialog
// service, after the save has returned.
TEST_F(UniformPushTest, AnotherSeatsEditIsMergedAndTheOverruledFieldSaid) {
    exec(uniformPath(),
         QStringLiteral("UPDATE TABLE1 SET CITY = 'Parnu', TEL1 = '5550101' WHERE CODE_CLIENT = 'Z60'"));
    saveAnnasCity(QStringLiteral("Narva"));
    WaitForUniformPush();
    EXPECT_EQ(exec(uniformPath(),
                   QStringLiteral("SELECT CITY || '|' || TEL1 FROM TABLE1 WHERE CODE_CLIENT = 'Z60'")),
              QStringList({"Narva|5550101"}));
    EXPECT_EQ(
        exec(basePath(), QStringLiteral("SELECT CITY || '|' || TEL1 FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
        QStringList({"Narva|5550101"}));
    EXPECT_TRUE(pending().isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Anna Tamm")));
    EXPECT_EQ(module->ClientsTable->FieldByName(QStringLiteral("TEL1")).AsString(), QStringLiteral("5550101"))
        << "the card shows what was taken in";
}

namespace {

const Blocked DeletionBlocks[] = {
    Blocks[0],
    // The shared base keeps every client it has.
    {"DeletionRefused",
     [](UniformPushTest&, const QString&, const QString& uniform) {
         TIBDatabase db;
         db.DatabaseName = uniform;
         db.Open();
         SqlRows(db.Sql(), QStringLiteral("CREATE EXCEPTION E_KEEP_CLIENTS 'clients are kept'"));
         SqlRows(db.Sql(), QStringLiteral("CREATE TRIGGER T_KEEP_CLIENTS FOR TABLE1 BEFORE DELETE AS BEGIN "
                                          "EXCEPTION E_KEEP_CLIENTS; END"));
     },
     clientNotShared},
};

} // namespace

class BlockedDeletionTest : public UniformPushTest, public testing::WithParamInterface<Blocked> {};

// A deletion's push runs on the push thread like a save's: when the shared
// base cannot take it, the deletion stays here, waits for its push and is
// said once; the shared base keeps the client until a push gets through.
TEST_P(BlockedDeletionTest, TheDeletionStaysWaitingAndIsSaidOnce) {
    GetParam().block(*this, maker, uniformPath());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(module->ClientsTable->LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61")));
    dialogs.Queue(QMessageBox::Yes);
    form->Panel<TClientPanel>()->DeleteButtonClick();
    WaitForUniformPush();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));
    ASSERT_EQ(dialogs.shown.size(), 2)
        << dialogs.Texts().join(u'|').toStdString(); // the question, the failure
    const QString told = GetParam().said(maker, uniformPath());
    EXPECT_TRUE(dialogs.shown[1].text.contains(told)) << dialogs.shown[1].text.toStdString();
    if (QFileInfo(uniformPath()).isFile()) {
        EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna", "Z61=Boris"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedDeletionTest, testing::ValuesIn(DeletionBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

// The program is killed as the deletion's push begins: the deletion is
// stored here with its waiting mark, and the next start delivers it.
TEST_F(UniformPushTest, ADeletionKilledBeforeItsPushReachesTheSharedBaseAfterARestart) {
    struct NoFault {
        ~NoFault() { PushStartFault = nullptr; }
    } noFault;
    ASSERT_TRUE(module->ClientsTable->LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61")));
    dialogs.Queue(QMessageBox::Yes);
    PushStartFault = [] { throw std::runtime_error("killed"); };
    EXPECT_ANY_THROW(form->Panel<TClientPanel>()->DeleteButtonClick());
    PushStartFault = nullptr;
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    EXPECT_EQ(pending(), QStringList({"Z61"}));
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna", "Z61=Boris"}));

    SyncWithUniformBase(basePath(), QStringLiteral("CLIENTS"),
                        QString()); // the restart
    EXPECT_EQ(clients(uniformPath(), "TABLE1"), QStringList({"Z60=Anna"}));
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anna"}));
    EXPECT_TRUE(pending().isEmpty());
}

// A register long enough that its later clients are read only when shown.
class FarDownSaveTest : public ClientProgram {
protected:
    void SetUp() override {
        ClientProgram::SetUp();
        makeUniformBase();
        {
            TIBDatabase db;
            db.DatabaseName = basePath();
            db.Open();
            QSqlQuery fill(db.Sql());
            ASSERT_TRUE(fill.exec(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < 600) DO BEGIN "
                "INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, SEX, CITY, FOTO, DATECREATE) "
                "VALUES ('Z6' || :C, 'Name' || :C, 'Surname', DATE '1980-04-02', '1', 'Tartu', '0', "
                "DATE '2026-01-05'); C = C + 1; END END")))
                << fill.lastError().text().toStdString();
        }
        ASSERT_EQ(exec(basePath(), QStringLiteral("SELECT COUNT(*) FROM CLIENTS")), QStringList({"600"}));
        openProgramDatabase();
    }
};

namespace {

struct FarDownCase {
    const char* name;
    const char* code;
    bool cursorElsewhere; // the cursor left the client while the card was edited
};

} // namespace

class FarDownSave : public FarDownSaveTest, public testing::WithParamInterface<FarDownCase> {};

// Accept stores the edit into the edited client's own row, not a neighbour's
// nor one whose code begins with the same characters, and the card and the
// list end on that client.
TEST_P(FarDownSave, TheEditedClientsRowIsStored) {
    const QString code = QLatin1String(GetParam().code);
    TClientPanel* p = form->Panel<TClientPanel>();
    LocateClient(form.get(), code);
    ASSERT_EQ(module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), code);
    p->EditButtonClick();
    p->CityEdit->setText(QStringLiteral("Narva"));
    if (GetParam().cursorElsewhere)
        module->ClientsTable->First();
    p->AcceptButtonClick();
    WaitForUniformPush();

    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT TRIM(CODE_CLIENT) FROM CLIENTS WHERE CITY = 'Narva'")),
              QStringList({code}));
    EXPECT_EQ(exec(uniformPath(), QStringLiteral("SELECT TRIM(CODE_CLIENT) || '=' || CITY FROM TABLE1")),
              QStringList({code + QStringLiteral("=Narva")}));
    EXPECT_EQ(module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), code);
    EXPECT_EQ(p->IDLabel->text(), QStringLiteral("ID : ") + code);
    EXPECT_TRUE(p->CorrectPanel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, FarDownSave,
                         testing::Values(FarDownCase{"CursorOnTheClient", "Z6590", false},
                                         FarDownCase{"CursorMovedAway", "Z6590", true},
                                         // Z659 comes before Z6590 and Z6591 in the list.
                                         FarDownCase{"ACodeOthersBeginWith", "Z659", true},
                                         FarDownCase{"TheLastClient", "Z6599", true}),
                         [](const auto& info) { return std::string(info.param.name); });
