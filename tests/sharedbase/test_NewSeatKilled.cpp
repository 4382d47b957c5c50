// A new seat's first start copies every client of a shared base that other
// seats filled into its own database. A start killed (SIGKILL) in the middle
// of that copy, again and again, leaves both files as the engine can use
// them: the next start refuses neither, says nothing, and holds every
// client of the shared base once, while the shared base stays as it was.
#include "CleanCloseRecord.h"
#include "Database.h"
#include "DatabasePages.h"
#include "EngineWriter.h"
#include "FileIdentity.h"
#include "ScriptedDialogs.h"
#include "SqlRows.h"
#include "StartUp.h"
#include "TempHome.h"
#include "UniformChangeLog.h"
#include "UserDataFolder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>

namespace {

// Enough clients that the copy writes its database many times before it
// is done (the engine's page cache does not hold it all), and few enough
// that ten rounds take seconds.
constexpr int SharedClients = 2000;

// Every client of `table` in the database at `path`, one line each with
// every column (a BLOB by its length and hash), in the order of the codes.
QStringList clientRows(const QString& path, const char* table) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    return SqlRows(db.Sql(),
                   QStringLiteral("SELECT CODE_CLIENT, NAME, SURNAME, BIRTHDAY, WEIGHT, HEIGHT, SEX, CITY, "
                                  "ADRESS, ADRESS2, INDEX1, SAIT, E_MAIL, TEL1, TEL2, TEL3, "
                                  "OCTET_LENGTH(FOTO), HASH(FOTO), DATECREATE, COMMENT, COUNTRY, SKYPE, "
                                  "SKYPETYPE, FOR_PRINT FROM %1 ORDER BY CODE_CLIENT")
                       .arg(QLatin1String(table)),
                   {}, SqlRowText::NullMarked);
}

// The rows `held` lacks of `wanted`, and those it has beyond them, the first
// few of each; empty when it holds just those rows.
std::string difference(QStringList held, QStringList wanted) {
    held.sort();
    wanted.sort();
    QStringList lacking, beyond;
    std::set_difference(wanted.cbegin(), wanted.cend(), held.cbegin(), held.cend(),
                        std::back_inserter(lacking));
    std::set_difference(held.cbegin(), held.cend(), wanted.cbegin(), wanted.cend(),
                        std::back_inserter(beyond));
    if (lacking.isEmpty() && beyond.isEmpty())
        return {};
    return QStringLiteral("%1 lacking: %2\n%3 beyond: %4")
        .arg(lacking.size())
        .arg(lacking.mid(0, 3).join(QStringLiteral("; ")))
        .arg(beyond.size())
        .arg(beyond.mid(0, 3).join(QStringLiteral("; ")))
        .toStdString();
}

// The shared base's change log and identity, one line each.
QStringList changeLog(const QString& path) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    return SqlRows(db.Sql(), QStringLiteral("SELECT CHANGE_NO, CODE_CLIENT, TXN FROM TABLE1_CHANGES "
                                            "ORDER BY CHANGE_NO")) +
           SqlRows(db.Sql(), QStringLiteral("SELECT BASE_ID FROM TABLE1_BASE"));
}

// The shared base as another seat filled it, with its change log, and its
// clients and log as lines: made once per test process.
struct FilledSharedBase {
    QByteArray bytes;
    QStringList clients, log;
};

const FilledSharedBase& filledSharedBase() {
    static const FilledSharedBase made = [] {
        TempHome home;
        const QString path = home.File(QStringLiteral("Uniform.fdb"));
        EXPECT_EQ(CreateDatabaseFromScript(path, SharedBaseScript()), QString());
        {
            TIBDatabase db;
            db.DatabaseName = path;
            db.Open();
            EnsureSharedChangeLog(&db);
            // Every fifth client has a photo longer than a row keeps inline.
            QSqlQuery q(db.Sql());
            EXPECT_TRUE(
                q.exec(QStringLiteral(
                           "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO TABLE1 (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, SEX, CITY, TEL1, FOTO, "
                           "DATECREATE, COMMENT) VALUES ('Z6' || :I, 'Name' || :I, '%2' || :I, "
                           "DATEADD(:I DAY TO DATE '1940-01-01'), MOD(:I, 2) + 1, 'City' || MOD(:I, 40), "
                           "'555' || :I, IIF(MOD(:I, 5) = 0, LPAD('', 3000 + :I, UUID_TO_CHAR(GEN_UUID())), "
                           "LEFT(UUID_TO_CHAR(GEN_UUID()), 20)), DATE '2026-01-02', 'Comment ' || :I); "
                           "I = I + 1; END END")
                           .arg(SharedClients)
                           .arg(QString::fromUtf8("Фамилия"))))
                << q.lastError().text().toStdString();
        }
        return FilledSharedBase{ReadFile(path), clientRows(path, "TABLE1"), changeLog(path)};
    }();
    return made;
}

// A new seat's first start, up to the end of its pull, in a process of its
// own (pull_seat) that waits before committing a copy that went through
// every client.
class StartingSeat {
public:
    StartingSeat(const QString& base, const QString& maker) : base_(base) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(PULL_SEAT), {base, maker, QStringLiteral("hold")});
    }
    ~StartingSeat() { kill(); }
    StartingSeat(const StartingSeat&) = delete;
    StartingSeat& operator=(const StartingSeat&) = delete;

    enum class Cut {
        WhileCopying, // killed as the copy had changed the database so many times
        BeforeCommit, // killed where the whole copy waited for its commit
        Ended,        // the start ended without a whole copy to commit
        NotCut,       // the seat said something, or never got there
    };

    // Kills the seat (SIGKILL) once its copy has begun and changed its
    // database `changes` times since, or where it waits for its commit
    // should it get there first.
    Cut KillAfterChanges(int changes) {
        bool copying = false;
        std::optional<FileIdentity> last;
        const QDeadlineTimer deadline(300000);
        while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(1);
            said_ += process_.readAllStandardOutput();
            if (said_.contains("notice"))
                break;
            if (said_.contains("done"))
                return kill(Cut::Ended);
            if (said_.contains("copied"))
                return kill(Cut::BeforeCommit);
            if (!copying) {
                copying = said_.contains("copying");
                last = FileIdentity::Of(base_);
            } else if (const std::optional<FileIdentity> now = FileIdentity::Of(base_); !(now == last)) {
                last = now;
                if (++changesSeen_ == changes)
                    return kill(Cut::WhileCopying);
            }
        }
        return kill(Cut::NotCut);
    }

    // How many times the copy was seen to change the database.
    int ChangesSeen() const { return changesSeen_; }
    std::string Said() const { return said_.toStdString(); }

private:
    Cut kill(Cut cut = Cut::NotCut) {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(60000);
        }
        return cut;
    }

    QString base_;
    QProcess process_;
    QByteArray said_;
    int changesSeen_ = 0;
};

} // namespace

TEST(NewSeatKilled, AFirstCopyKilledMidwayIsDoneWholeAtTheNextStart) {
    const FilledSharedBase& filled = filledSharedBase();
    ASSERT_EQ(filled.clients.size(), SharedClients);
    TempHome home;
    // The user folder of a new seat: the shipped BASE.fdb, and the shared
    // base another seat filled.
    const QString maker = SeedUserData();
    const QString base = UserDataFile(QStringLiteral("BASE.fdb"));
    const QString shared = WriteFile(maker + QStringLiteral("/Uniform Base/Uniform.fdb"), filled.bytes);

    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // The first round lets the copy go through every client and counts how
    // often it changed the database; each later one kills it after a number
    // of changes drawn from that count: anywhere in the copy.
    constexpr int Rounds = 10;
    int changesOfAWholeCopy = 0;
    int cutWhileCopying = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        StartingSeat seat(base, maker);
        const StartingSeat::Cut cut = seat.KillAfterChanges(
            round == 0 ? std::numeric_limits<int>::max() : 1 + int(random.bounded(changesOfAWholeCopy)));
        if (cut == StartingSeat::Cut::Ended) {
            ADD_FAILURE() << "a start after a copy that was never committed took it as done";
            break;
        }
        ASSERT_NE(cut, StartingSeat::Cut::NotCut) << "the seat said: " << seat.Said();
        if (round == 0) {
            changesOfAWholeCopy = seat.ChangesSeen();
            ASSERT_GT(changesOfAWholeCopy, 0) << "the copy wrote nothing before its commit";
        }
        cutWhileCopying += cut == StartingSeat::Cut::WhileCopying;
        // The page check finds nothing wrong, nor does the engine's validation.
        for (const QString& path : {base, shared}) {
            const DatabaseFileFault found = FindDatabaseFileFault(path);
            EXPECT_EQ(found.kind, FileFault::None) << path.toStdString() << ", page " << found.page;
        }
        EXPECT_EQ(ValidationErrors(base), QString());
    }
    EXPECT_GT(cutWhileCopying, 0) << "no kill met the copy while it wrote the database";
    EXPECT_EQ(ValidationErrors(shared), QString());
    // Nothing vouches for either file: the start reads their pages, as after
    // any crash.
    EXPECT_FALSE(ClosedCleanly(base));
    EXPECT_FALSE(ClosedCleanly(shared));

    {
        ScriptedDialogs dialogs;
        CreateForms();
        const bool started = ShowMainForm();
        DestroyForms();
        EXPECT_TRUE(started);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(difference(clientRows(base, "CLIENTS"), filled.clients), std::string())
        << "the seat's clients are not those of the shared base, each once";
    EXPECT_EQ(difference(clientRows(shared, "TABLE1"), filled.clients), std::string())
        << "the copy changed the shared base";
    EXPECT_EQ(changeLog(shared), filled.log);
    EXPECT_EQ(ValidationErrors(base), QString());
    EXPECT_EQ(ValidationErrors(shared), QString());
}
