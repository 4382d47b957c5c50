#include "SinhronizeUnit.h"

#include "ClientCode.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "DatabaseFailure.h"
#include "DatabasePages.h"
#include "DatabaseUpgrade.h"
#include "Dialogs.h"
#include "EngineFileClaim.h"
#include "EngineFolders.h"
#include "FileIdentity.h"
#include "FileRefusalText.h"
#include "Filter.h"
#include "Paths.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UniformChangeLog.h"
#include "UniformNotices.h"
#include "UniformPush.h"
#include "UniformSync.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const char* const BaseFileName = "Uniform.fdb";

// `whose` names the database that failed: the shared base, or this
// program's own, by its file.
void report(const QString& what, const QString& whose = QStringLiteral("shared client base")) {
    std::fprintf(stderr, "Tavik: %s: %s\n", qPrintable(whose), qPrintable(what));
    std::fflush(stderr);
}

// How stderr names this program's own database.
QString ownBase(const QString& path) {
    return QStringLiteral("client base ") + QDir::toNativeSeparators(path);
}

QString uniformBasePath() {
    return UniformBaseFolder() + QLatin1String(BaseFileName);
}

void connectTo(TIBDatabase* database, const QString& path) {
    database->Close();
    ApplyDatabaseCredentials(database);
    ConnectDatabase(Shell(), database, Shell()->DatabasePrefix, path);
}

// A shared base found damaged: that file is not opened again in this run,
// so that nothing more is written to it.
class ESharedBaseDamaged : public EDatabaseError {
public:
    explicit ESharedBaseDamaged(const QString& path)
        : EDatabaseError(QStringLiteral("%1 is damaged; it is not opened again in this session").arg(path)) {}
};

// A shared base file as it stood at one moment.
struct BaseAsItStood {
    QString path;
    std::optional<FileIdentity> file;
    bool is(const QString& at) const { return path == at && file && FileIdentity::Of(at) == file; }
    void mark(const QString& at) {
        path = at;
        file = FileIdentity::Of(at);
    }
};
// The shared base found damaged, as it stood then: a file put in its place
// (a copy, a mended one) is used again.
BaseAsItStood damagedBase;
// The shared bases whose rows were read on this start before anything was
// written to them.
QStringList readThisStart;

// Connects `database` to the shared base at `path`. A file whose pages or
// header keep it from use is refused before the engine opens it (opening
// alone writes to it; TIBDatabase::Open), and on this start's first
// connection the rows are read before anything may be written, so that
// damage the pages do not show answers first.
void connectToShared(TIBDatabase* database, const QString& path) {
    if (damagedBase.is(path))
        throw ESharedBaseDamaged(path);
    connectTo(database, path);
    if (readThisStart.contains(path))
        return;
    QSqlQuery rows = RunStatement(database, QStringLiteral("SELECT COUNT(*) FROM TABLE1"), {},
                                  QStringLiteral("Cannot read the shared client base"));
    rows.next();
    readThisStart << path;
}

bool isPull(const QString& key) {
    return key.isEmpty() || key == QLatin1String("0");
}

// The name of a client for the message; empty when it cannot be read.
QString clientName(TIBDatabase* local, const QString& tableName, const QString& code) {
    QSqlQuery q(local->Sql());
    q.prepare(QStringLiteral("SELECT \"NAME\", \"SURNAME\" FROM %1 WHERE \"CODE_CLIENT\" = ?")
                  .arg(QuoteIdentifier(tableName)));
    q.addBindValue(code);
    if (q.exec() && q.next())
        return (q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed())
            .trimmed();
    return QString();
}

// Whether the shared base itself is damaged, when a synchronisation failed
// for `reason`. The engine names no file when it finds a broken page or
// record, and the failure may as well have come from the local database:
// the shared base is then read whole on a connection of its own.
bool sharedBaseDamaged(const QString& path, const QString& reason) {
    if (IsDamagedDatabaseFile(
            path, reason.contains(QLatin1String(BaseFileName), Qt::CaseInsensitive) ? reason : QString()))
        return true;
    if (!SaysDamaged(reason))
        return false;
    try {
        TIBDatabase probe;
        connectTo(&probe, path);
        QSqlQuery rows = RunStatement(&probe, QStringLiteral("SELECT * FROM TABLE1"), {}, QString());
        while (rows.next())
            for (int column = 0; column < rows.record().count(); ++column)
                rows.value(column);
        return rows.lastError().isValid() && SaysDamaged(rows.lastError().databaseText());
    } catch (const std::exception& e) {
        return SaysDamaged(QString::fromUtf8(e.what()));
    }
}

// Why the shared base cannot be used as it stands. Refused: this user may
// not use the file or its folder as they stand (a FileRefusal says how).
// PushFailed: changes of this seat did not reach it for another reason.
enum class Unusable { No, Missing, Refused, InUseElsewhere, Damaged, AsItStands, PushFailed };

struct SharedBaseRefusal {
    SharedBaseRefusal() = default;
    SharedBaseRefusal(Unusable why, QString reason = QString(), FileRefusal refusal = FileRefusal())
        : why(why), reason(std::move(reason)), refusal(std::move(refusal)) {}

    Unusable why = Unusable::No;
    QString reason;      // of AsItStands and PushFailed: why, in words for the user
    FileRefusal refusal; // of Refused
};

SharedBaseRefusal whyUnusable(const std::exception& failure) {
    const QString path = uniformBasePath();
    const QString reason = QString::fromUtf8(failure.what());
    if (const auto* elsewhere = dynamic_cast<const EDatabaseInUseElsewhere*>(&failure))
        return {QFileInfo(elsewhere->Path) == QFileInfo(path) ? Unusable::InUseElsewhere : Unusable::No};
    if (dynamic_cast<const ESharedBaseDamaged*>(&failure))
        return {Unusable::Damaged};
    if (const auto* unusable = dynamic_cast<const EDatabaseUnusable*>(&failure)) {
        if (QFileInfo(unusable->Path) != QFileInfo(path))
            return {};
        if (const QString header = UnusableFileReason(failure, path); !header.isEmpty())
            return {Unusable::AsItStands, header};
        return {Unusable::Damaged};
    }
    if (const QString words = UnusableFileReason(failure, path); !words.isEmpty())
        return {Unusable::AsItStands, words};
    if (const FileRefusal refused = WhyFileRefused(path); refused.KeepsTheUserOut())
        return {Unusable::Refused, QString(), refused};
    if (sharedBaseDamaged(path, reason)) {
        damagedBase.mark(path);
        return {Unusable::Damaged};
    }
    return {};
}

// A shared base that cannot be used as it stands is said once a run for
// each reason, with what happens to the clients changed meanwhile; it is
// left as it is and the program works on with its own clients.
void tellUnusable(const SharedBaseRefusal& refusal) {
    static QStringList told;
    const Unusable why = refusal.why;
    const QString path = uniformBasePath();
    const QString once = path + QLatin1Char('|') + QString::number(int(why)) + QLatin1Char('|') +
                         refusal.reason + QLatin1Char('|') + QString::number(int(refusal.refusal.kind)) +
                         QLatin1Char('|') + refusal.refusal.at;
    if (why == Unusable::No || told.contains(once))
        return;
    told << once;
    const QString shown = QDir::toNativeSeparators(path);
    QString text;
    switch (why) {
    case Unusable::Missing:
        text =
            ProgramText(QStringLiteral("SharedBaseMissing"),
                        QStringLiteral("The shared client base %1 is missing, and the program's own copy to "
                                       "start it from cannot be read. Clients changed here wait in this "
                                       "program and are sent to the shared base once it is there."));
        break;
    case Unusable::Refused:
        Dialogs::MessageDlg(SharedBaseRefusedText(refusal.refusal, path), DialogKind::Warning,
                            QMessageBox::Ok);
        return;
    case Unusable::InUseElsewhere:
        text = ProgramText(QStringLiteral("SharedBaseInUseElsewhere"),
                           QStringLiteral("The shared client base %1 is open in a program of another user "
                                          "or with another lock folder, and opening it here as well could "
                                          "damage it. Clients changed here wait in this program and are sent "
                                          "to the shared base once the other program has closed it."));
        break;
    case Unusable::Damaged:
        text =
            ProgramText(QStringLiteral("SharedBaseDamaged"),
                        QStringLiteral("The shared client base %1 is damaged: it is not a valid database "
                                       "as it stands. The program writes nothing more to it in this "
                                       "session. Clients changed here wait in this program and are sent to "
                                       "the shared base once it is mended or replaced by a copy."));
        break;
    case Unusable::PushFailed:
        text = ProgramText(
            QStringLiteral("SharedBasePushFailed"),
            QStringLiteral("Clients changed here could not be sent to the shared client base %1: %2. They "
                           "wait in this program and are sent to the shared base at the next "
                           "synchronisation that succeeds."));
        break;
    case Unusable::AsItStands:
        text = ProgramText(
            QStringLiteral("SharedBaseUnusable"),
            QStringLiteral("The shared client base %1 cannot be used as it stands: %2. Nothing was "
                           "written to it, and the program does not open it while it stays so. "
                           "Clients changed here wait in this program and are sent to the shared "
                           "base once it can be used again or is replaced by a copy."));
        break;
    case Unusable::No:
        return;
    }
    const bool withReason = why == Unusable::AsItStands || why == Unusable::PushFailed;
    Dialogs::MessageDlg(withReason ? text.arg(shown, refusal.reason) : text.arg(shown), DialogKind::Warning,
                        QMessageBox::Ok);
}

// Why changes of this seat did not reach the shared base, when nothing
// else says so: in words for the user.
QString whyPushFailed(const std::exception& failure) {
    if (const auto* noRoom = dynamic_cast<const ENoRoomForEngineFiles*>(&failure))
        return ProgramText(QStringLiteral("EngineLockDiskFull"),
                           QStringLiteral("there is no room left on the disk of the folder %1, where the "
                                          "database engine keeps its lock files"))
            .arg(QDir::toNativeSeparators(noRoom->LockFolder));
    return PlainPushFailure(QString::fromUtf8(failure.what()));
}

struct UnsharedClient {
    QString code, name, reason;
};

void tellUnsharedClient(const QString& code, const QString& name, const QString& reason) {
    Dialogs::MessageDlg(
        ProgramText(QStringLiteral("ClientNotShared"),
                    QStringLiteral("This client could not be copied to the shared client base:")) +
            QStringLiteral("\n\n") + code + (name.isEmpty() ? QString() : QStringLiteral("  ") + name) +
            QStringLiteral("\n\n") + PlainPushFailure(reason) + QStringLiteral("\n\n") +
            ProgramText(QStringLiteral("ClientStaysPending"),
                        QStringLiteral("The client stays in this program and is copied again at "
                                       "every synchronisation until it succeeds.")),
        DialogKind::Warning, QMessageBox::Ok);
}

// Said once, when the move is made.
void tellMovedClient(const ClientCodeChange& change) {
    Dialogs::MessageDlg(
        ProgramText(
            QStringLiteral("ClientCodeTaken"),
            QStringLiteral("Two different clients had the same code, %1: %2 in the shared client base "
                           "and %3 here. Both are kept: %2 keeps the code %1, and %3 now has the "
                           "code %4, with all the tests and treatments."))
            .arg(change.oldCode, change.sharedClient, change.movedClient, change.newCode),
        DialogKind::Information, QMessageBox::Ok);
}

// A column of the client table in the words of the client card.
QString fieldName(const QString& column) {
    static const struct {
        const char *column, *key, *builtIn, *number;
    } names[] = {
        {"NAME", "Name", "Name", ""},
        {"SURNAME", "Surname", "Surname", ""},
        {"BIRTHDAY", "BirthDay", "Birth date", ""},
        {"WEIGHT", "Weight", "Weight", ""},
        {"HEIGHT", "Height", "Height", ""},
        {"SEX", "Sex", "Sex", ""},
        {"CITY", "City", "City", ""},
        {"ADRESS", "Address", "Address", " 1"},
        {"ADRESS2", "Address", "Address", " 2"},
        {"INDEX1", "Zip", "Zip code", ""},
        {"SAIT", "WebPage", "Web page", ""},
        {"E_MAIL", "Mail", "E-mail", ""},
        {"TEL1", "WorkPhone", "Work phone", ""},
        {"TEL2", "HomePhone", "Home phone", ""},
        {"TEL3", "Cell", "Cell phone", ""},
        {"FOTO", "ClientFieldPhoto", "Photo", ""},
        {"DATECREATE", "ClientFieldCreated", "Date created", ""},
        {"COMMENT", "Comment", "Comment", ""},
        {"COUNTRY", "Country", "Country", ""},
        {"SKYPE", "ClientFieldMessenger", "Messenger", ""},
        {"SKYPETYPE", "ClientFieldMessenger", "Messenger", ""},
        {"FOR_PRINT", "ClientFieldForPrint", "Notes for printing", ""},
    };
    for (const auto& name : names)
        if (column.compare(QLatin1String(name.column), Qt::CaseInsensitive) == 0)
            return ProgramText(QLatin1String(name.key), QString::fromUtf8(name.builtIn)) +
                   QLatin1String(name.number);
    return column;
}

// Said once, when the push that stored this seat's values is committed.
void tellOverruledEdit(const SharedEditMerge& merge) {
    QStringList fields;
    for (const QString& column : merge.overruled)
        if (const QString name = fieldName(column); !fields.contains(name))
            fields << name;
    Dialogs::MessageDlg(
        ProgramText(QStringLiteral("ClientEditOverruled"),
                    QStringLiteral("Client %1, %2, was also changed at another seat since this seat read it. "
                                   "The other seat's changes to other fields are kept. In these fields both "
                                   "seats made a change, "
                                   "and the value saved here replaced the other seat's: %3."))
            .arg(merge.code.trimmed(), merge.client, fields.join(QStringLiteral(", "))),
        DialogKind::Information, QMessageBox::Ok);
}

// Said once, when the pull or push that took the change away is committed.
void tellLostChange(const LostChange& change) {
    QString text;
    switch (change.kind) {
    case LostChange::Kind::Fields: {
        QStringList fields;
        for (const QString& column : change.fields)
            if (const QString name = fieldName(column); !fields.contains(name))
                fields << name;
        text =
            ProgramText(QStringLiteral("ClientEditReplaced"),
                        QStringLiteral("Client %1, %2, was changed at another seat after this seat's change "
                                       "was sent. In these fields the other seat's values replaced the ones "
                                       "saved here: %3."))
                .arg(change.code.trimmed(), change.client, fields.join(QStringLiteral(", ")));
        break;
    }
    case LostChange::Kind::Deleted:
        text = ProgramText(QStringLiteral("ClientEditDeleted"),
                           QStringLiteral("Client %1, %2, changed at this seat, was deleted at another seat "
                                          "and is deleted here too."))
                   .arg(change.code.trimmed(), change.client);
        break;
    case LostChange::Kind::BroughtBack:
        text = ProgramText(
                   QStringLiteral("ClientDeleteUndone"),
                   QStringLiteral("Client %1, %2, deleted at this seat, was changed at another seat that "
                                  "did not know of the deletion, so the client was kept and is back "
                                  "here. Delete the client again if it should go."))
                   .arg(change.code.trimmed(), change.client);
        break;
    }
    Dialogs::MessageDlg(text, DialogKind::Information, QMessageBox::Ok);
}

// The program's open tables read anew after clients moved to new codes.
void rereadProgramTables() {
    if (!DataModule2 || !DataModule2->IBDatabase1->Connected())
        return;
    DataModule2->RefreshClientRowTables();
    // The synchronisation wrote the clients through a connection of its own.
    DataModule2->ClientsTable->RowsChangedElsewhere();
    if (DataModule2->ClientsTable->Active()) {
        DataModule2->ClientsTable->Close();
        DataModule2->ClientsTable->Open();
    }
}

// The moves of the last synchronisation, old code to new.
QHash<QString, QString> lastMoves;

} // namespace

QString UniformBaseFolder() {
    return ResolvePath(Shell()->MakerFolder, QStringLiteral("Uniform Base")) + QLatin1Char('/');
}

bool EnsureUniformBase(const QString& folder, FileRefusal* refusal) {
    const QString target = folder + QLatin1String(BaseFileName);
    if (QFileInfo::exists(target)) {
        KeepFromOthers(target);
        return true;
    }
    // A folder on the way this user may not open hides the file, if it is
    // there; it is not made anew then.
    FileRefusal why = WhyFileRefused(target);
    if (why.kind == FileRefusal::Kind::Missing) {
        QString error;
        if (!QDir().mkpath(folder))
            why = WhyFolderRefused(folder, QString());
        // Client data: the user's alone, and never half a file.
        else if (CopyWhenMissing(ResolvePath(ProgramFolder(), QStringLiteral("defUniformDB/Uniform.fdb")),
                                 target, true, &error))
            return true;
        else if (!error.isEmpty())
            why = WhyFolderRefused(folder, error);
    }
    if (refusal)
        *refusal = why;
    return false;
}

std::function<void()> PushStartFault;

// What one synchronisation did that the user is to hear of, gathered where
// it ran and said on the main thread.
struct UniformSyncOutcome {
    QString databasePath;
    QList<UnsharedClient> failed; // first reported in this session
    QList<ClientCodeChange> moved;
    QList<SharedEditMerge> merged;
    QList<LostChange> lost;
    // A pull's notices, of this pull and of earlier ones not told yet.
    QList<KeptNotice> kept;
    bool pulledChanges = false; // the pull moved or took away clients here
    SharedBaseRefusal unusable;

    void keep(const QList<KeptNotice>& notices) {
        for (const KeptNotice& notice : notices)
            if (std::none_of(kept.cbegin(), kept.cend(),
                             [&notice](const KeptNotice& known) { return known.id == notice.id; }))
                kept << notice;
    }
};

std::shared_ptr<UniformSyncOutcome> RunUniformSync(TData* data, const QString& databasePath,
                                                   const QString& tableName, const QString& key,
                                                   bool showProgress) {
    auto outcome = std::make_shared<UniformSyncOutcome>();
    outcome->databasePath = databasePath;
    QList<UnsharedClient> failed;
    // Changes of this seat are to go to the shared base and have not; a
    // failure meanwhile that nothing else says is said as theirs.
    bool pushesLeft = !isPull(key);
    QList<ClientCodeChange>& moved = outcome->moved;
    QList<SharedEditMerge>& merged = outcome->merged;
    QList<LostChange>& lost = outcome->lost;
    try {
        connectTo(data->LokalDatabase, databasePath);
        UpgradeProgramDatabase(data->LokalDatabase);
        AdoptPendingFile(data->LokalDatabase);
        if (!isPull(key))
            RecordPendingPush(data->LokalDatabase, key.trimmed());
        else {
            // What earlier pulls had to tell and a start cut short did not.
            outcome->keep(KeptNotices(data->LokalDatabase));
            pushesLeft = !PendingPushes(data->LokalDatabase).isEmpty();
        }
    } catch (const std::exception& e) {
        data->CloseAll();
        report(QString::fromUtf8(e.what()), ownBase(databasePath));
        if (pushesLeft)
            outcome->unusable = {Unusable::PushFailed, whyPushFailed(e)};
        return outcome;
    }
    try {
        if (FileRefusal refusal; !EnsureUniformBase(UniformBaseFolder(), &refusal)) {
            data->CloseAll();
            if (refusal.kind != FileRefusal::Kind::None && refusal.kind != FileRefusal::Kind::Missing) {
                report(QStringLiteral("the shared base cannot be made from the program's copy: %1 refused it")
                           .arg(refusal.at));
                outcome->unusable = {Unusable::Refused, QString(), refusal};
            } else {
                report(QStringLiteral("no shared base and no seed to make one"));
                outcome->unusable = {Unusable::Missing};
            }
            return outcome;
        }
        connectToShared(data->GeneralDatabase, uniformBasePath());
        EnsureSharedChangeLog(data->GeneralDatabase);
        data->LocalTable->TableName = tableName;
        data->LocalTable->Open();
        data->GeneralTable->Open();
        // Each client that has not reached the shared base yet goes there in
        // a transaction of its own: one that cannot be stored stays pending
        // and keeps nothing else from flowing.
        const auto pushWaiting = [&] {
            const QStringList pending = PendingPushes(data->LokalDatabase);
            pushesLeft = !pending.isEmpty();
            qint64 done = 0;
            for (const QString& waiting : pending) {
                if (showProgress)
                    TellSyncProgress(SyncStage::Pushing, done++, pending.size());
                try {
                    QList<ClientCodeChange> movedNow;
                    QList<SharedEditMerge> mergedNow;
                    QList<LostChange> lostNow;
                    data->GeneralTransaction->StartTransaction();
                    SyncTableRows(data->LocalTable, data->GeneralTable, waiting, {}, &movedNow, &mergedNow,
                                  &lostNow);
                    data->GeneralTransaction->Commit();
                    RemovePendingPush(data->LokalDatabase, waiting);
                    for (const ClientCodeChange& change : movedNow)
                        RemovePendingPush(data->LokalDatabase, change.newCode);
                    moved << movedNow;
                    merged << mergedNow;
                    lost << lostNow;
                } catch (const EDatabaseError& e) {
                    data->GeneralTransaction->Rollback();
                    // A damaged base stops the synchronisation and is said
                    // as such; the client stays waiting.
                    if (SaysDamaged(e.Message()))
                        throw;
                    report(waiting + QStringLiteral(": ") + e.Message());
                    failed << UnsharedClient{waiting, clientName(data->LokalDatabase, tableName, waiting),
                                             e.Message()};
                }
            }
            if (showProgress && !pending.isEmpty())
                TellSyncProgress(SyncStage::Pushing, pending.size(), pending.size());
            // Each client that failed is said on its own.
            pushesLeft = false;
        };
        pushWaiting();
        if (isPull(key)) {
            QList<ClientCodeChange> movedByPull;
            QList<LostChange> lostByPull;
            data->LokalTransaction->StartTransaction();
            data->GeneralTransaction->StartTransaction();
            SyncTableRows(data->LocalTable, data->GeneralTable, key, PendingPushes(data->LokalDatabase),
                          &movedByPull, nullptr, &lostByPull);
            data->LocalTable->Close();
            data->GeneralTable->Close();
            // The shared base first: should the local commit fail, the pull
            // is simply done again next time.
            data->GeneralTransaction->Commit();
            data->LokalTransaction->Commit();
            // The pull's notices were kept with it; they are told from there.
            outcome->pulledChanges = !movedByPull.isEmpty() || !lostByPull.isEmpty();
            outcome->keep(KeptNotices(data->LokalDatabase));
            // Clients moved to a new code go to the shared base at once.
            if (!movedByPull.isEmpty()) {
                data->LocalTable->Open();
                data->GeneralTable->Open();
                pushWaiting();
            }
        }
        data->CloseAll();
    } catch (const std::exception& e) {
        data->CloseAll();
        const QString reason = QString::fromUtf8(e.what());
        if (reason.contains(databasePath))
            report(reason, ownBase(databasePath));
        else
            report(reason);
        outcome->unusable = whyUnusable(e);
        if (outcome->unusable.why == Unusable::No && pushesLeft)
            outcome->unusable = {Unusable::PushFailed, whyPushFailed(e)};
    }
    // Marked as told here, where the pending rows are removed, so that the
    // one place keeps the list.
    for (const UnsharedClient& client : failed)
        if (FirstReportOfPendingPush(client.code))
            outcome->failed << client;
    return outcome;
}

namespace {

// Notices told are removed; one that cannot be is told again at the next
// start.
void forgetToldNotices(const UniformSyncOutcome& outcome) {
    if (outcome.kept.isEmpty())
        return;
    QList<qint64> told;
    for (const KeptNotice& notice : outcome.kept)
        told << notice.id;
    try {
        TIBDatabase local;
        connectTo(&local, outcome.databasePath);
        ForgetNotices(&local, told);
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()), ownBase(outcome.databasePath));
    }
}

} // namespace

bool TellUniformSyncOutcome(const UniformSyncOutcome& outcome) {
    lastMoves.clear();
    tellUnusable(outcome.unusable);
    for (const UnsharedClient& client : outcome.failed)
        tellUnsharedClient(client.code, client.name, client.reason);
    const auto tellMove = [](const ClientCodeChange& change) {
        lastMoves.insert(change.oldCode, change.newCode);
        tellMovedClient(change);
    };
    for (const KeptNotice& notice : outcome.kept) {
        if (notice.moved)
            tellMove(*notice.moved);
        if (notice.lost)
            tellLostChange(*notice.lost);
    }
    forgetToldNotices(outcome);
    for (const ClientCodeChange& change : outcome.moved)
        tellMove(change);
    bool takenHere = false;
    for (const SharedEditMerge& merge : outcome.merged) {
        takenHere = takenHere || !merge.taken.isEmpty();
        if (!merge.overruled.isEmpty())
            tellOverruledEdit(merge);
    }
    for (const LostChange& change : outcome.lost)
        tellLostChange(change);
    if (outcome.moved.isEmpty() && !takenHere && outcome.lost.isEmpty() && !outcome.pulledChanges)
        return false;
    rereadProgramTables();
    return true;
}

void SyncWithUniformBase(const QString& databasePath, const QString& tableName, const QString& key) {
    WaitForUniformPush();
    if (PushStartFault && !isPull(key))
        PushStartFault();
    TellUniformSyncOutcome(*RunUniformSync(Data, databasePath, tableName, key, true));
}

QString ClientCodeAfterSync(const QString& code) {
    return lastMoves.value(code, code);
}

bool WithUniformBase(const std::function<void(TIBDatabase*)>& work) {
    const QString path = uniformBasePath();
    if (!QFileInfo::exists(path))
        return false;
    WaitForUniformPush();
    TIBDatabase* database = Data->GeneralDatabase;
    try {
        connectToShared(database, path);
        EnsureSharedChangeLog(database);
        work(database);
        database->Close();
        return true;
    } catch (const std::exception& e) {
        database->Close();
        report(QString::fromUtf8(e.what()));
        tellUnusable(whyUnusable(e));
        return false;
    }
}
