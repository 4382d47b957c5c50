#include "DatabaseFailure.h"

#include "Database.h"
#include "DatabasePages.h"
#include "Dialogs.h"
#include "FileRefusalText.h"
#include "FileReplace.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QStringList>
#include <iostream>
#include <iterator>

namespace {

struct Reason {
    QStringList signs; // parts of the engine's message, any case
    const char* key;
    const char* builtIn;
};

// In the order they are tested; the last one has no signs and takes the rest.
const Reason Reasons[] = {
    {{QStringLiteral("lock conflict"), QStringLiteral("deadlock"), QStringLiteral("update conflicts")},
     "DbLockConflict",
     "another copy of the program was changing the same data at that moment; please try again"},
    {{QStringLiteral("PRIMARY or UNIQUE KEY")},
     "DbDuplicate",
     "a record with the same code is stored already"},
    {{QStringLiteral("string right truncation"), QStringLiteral("string truncation")},
     "DbTooLong",
     "one of the texts is longer than the database can hold"},
    {{QStringLiteral("CHECK constraint"), QStringLiteral("validation error"), QStringLiteral("FOREIGN KEY"),
      QStringLiteral("NOT NULL")},
     "DbValueRefused",
     "the database does not accept one of the values"},
    {{QStringLiteral("No space left on device"), QStringLiteral("File too large"),
      QStringLiteral("Disk quota exceeded")},
     "DbDiskFull",
     "there is no room left on the disk for the database; free some space and try again"},
    {{
         QStringLiteral("network request"),
         QStringLiteral("connection"),
         QStringLiteral("shutdown"),
     },
     "DbConnectionLost",
     "the connection to the database was lost"},
    {{QStringLiteral("read-only"), QStringLiteral("I/O error"), QStringLiteral("Operating system call")},
     "DbNotWritable",
     "the database file cannot be written"},
    {{}, "DbOther", "the database reported an error"},
};

const Reason& reasonFor(const QString& message) {
    for (const Reason& reason : Reasons)
        for (const QString& sign : reason.signs)
            if (message.contains(sign, Qt::CaseInsensitive))
                return reason;
    return Reasons[std::size(Reasons) - 1];
}

} // namespace

bool IsLockConflict(const std::exception& failure) {
    return &reasonFor(QString::fromUtf8(failure.what())) == &Reasons[0];
}

QString FileWriteFailureText(const EFileWriteError& failure) {
    // The whole file is written beside the old one and put in its place: a
    // refusal is the folder's, whatever the old file's mode, unless the old
    // file could not be read. Such a file is not replaced by what this run
    // wrote to it, since all the rest it holds would be lost.
    QString reason = failure.Reason;
    QString advice;
    const bool refused = reason == SystemErrorText(EACCES) || reason == SystemErrorText(EPERM);
    if (IsNoRoomReason(reason)) {
        reason =
            ProgramText(QStringLiteral("NoRoomOnDisk"), QStringLiteral("there is no room left on the disk"));
    } else if (refused && QFileInfo::exists(failure.Path) && !QFile(failure.Path).open(QIODevice::ReadOnly)) {
        reason =
            ProgramText(QStringLiteral("NoReadOfFile"),
                        QStringLiteral("this user may not read it, and what it holds would have been lost"));
        advice = QLatin1Char(' ') + RefusalAdvice(WhyFileRefused(failure.Path)) + QLatin1Char('.');
    } else if (refused) {
        reason = ProgramText(QStringLiteral("NoWriteInFolder"),
                             QStringLiteral("this user may not write in its folder %1"))
                     .arg(QDir::toNativeSeparators(QFileInfo(failure.Path).absolutePath()));
    } else if (reason == SystemErrorText(EROFS)) {
        reason = ProgramText(QStringLiteral("DiskMountedReadOnly"),
                             QStringLiteral("its disk is mounted read-only"));
    }
    return ProgramText(QStringLiteral("FileNotWritten"),
                       QStringLiteral("The file %1 could not be written (%2); it was left as it was."))
               .arg(QDir::toNativeSeparators(failure.Path), reason) +
           advice;
}

QString RouteRefusedText(const ERouteRefused& refused) {
    // The file as the user knows it: the path after any server's prefix.
    const QString name = refused.Name;
    const QString file = QDir::toNativeSeparators(name.mid(qMax(0, name.indexOf(QLatin1String(":/")) + 1)));
    switch (refused.Fault.kind) {
    case RouteFault::Kind::ColonInPath:
        return ProgramText(QStringLiteral("RouteColonInPath"),
                           QStringLiteral("The path of the database file %1 holds a ':', which the database "
                                          "client reads as the name of a server, so the file was not opened "
                                          "and the program cannot start. Move the home folder to a path "
                                          "without ':', and start the program again."))
            .arg(QDir::toNativeSeparators(name));
    case RouteFault::Kind::ServerOfAnotherAccount:
        return ProgramText(QStringLiteral("RouteServerOfAnotherAccount"),
                           QStringLiteral("The server on port %2 of this machine belongs to another account, "
                                          "so the database file %1 was not handed to it and the program "
                                          "cannot start. Change the connection prefix in the settings, and "
                                          "start the program again."))
            .arg(file, QString::number(refused.Fault.port));
    case RouteFault::Kind::None:
        break;
    }
    return QString::fromUtf8(refused.what());
}

QString UnreadableSeedsText(const QStringList& files) {
    return ProgramText(QStringLiteral("SeedFilesUnreadable"),
                       QStringLiteral("These files of the program cannot be read, so your folder did not "
                                      "receive them:")) +
           QLatin1Char('\n') + files.join(QLatin1Char('\n'));
}

QString SettingsSetAsideText(const QString& settings, const QString& aside) {
    return ProgramText(
               QStringLiteral("SettingsSetAside"),
               QStringLiteral("The settings file %1 is %2 MB, far more than settings ever take, so it "
                              "was not read. It was moved to %3, and the program starts with the "
                              "shipped settings."))
        .arg(QDir::toNativeSeparators(settings), QString::number(QFileInfo(aside).size() / (1024 * 1024)),
             QDir::toNativeSeparators(aside));
}

QString DatabaseFailureText(const QString& whatFailed, const std::exception& failure) {
    if (const auto* file = dynamic_cast<const EFileWriteError*>(&failure))
        return whatFailed + QStringLiteral(": ") + FileWriteFailureText(*file);
    const QString message = QString::fromUtf8(failure.what());
    std::cerr << "Tavik: " << whatFailed.toStdString() << ": " << message.toStdString() << '\n';
    // The file the engine found damaged, where the connection knows it.
    const auto* damaged = dynamic_cast<const EDatabaseDamaged*>(&failure);
    if (damaged || SaysDamaged(message))
        return whatFailed + QStringLiteral(": ") +
               ProgramText(QStringLiteral("DbDamaged"),
                           QStringLiteral("the database file %1 is damaged: the database found broken pages "
                                          "in it. The program writes nothing more to it until it is started "
                                          "again. Put back a copy of it."))
                   .arg(QDir::toNativeSeparators(damaged ? damaged->Path
                                                         : UserDataFile(QStringLiteral("BASE.fdb"))));
    const Reason& reason = reasonFor(message);
    return whatFailed + QStringLiteral(": ") +
           ProgramText(QLatin1String(reason.key), QString::fromUtf8(reason.builtIn)) + QLatin1Char('.');
}

bool IsDamagedDatabaseFile(const QString& path, const QString& reason) {
    if (!QFileInfo(path).isFile())
        return false;
    return SaysDamaged(reason) || HasBrokenPage(path);
}

QString UnusableFileReason(const std::exception& failure, const QString& path) {
    FileFault kind = FileFault::None;
    if (const auto* unusable = dynamic_cast<const EDatabaseUnusable*>(&failure)) {
        // By the path: of files that are not there, every two compare equal.
        if (QFileInfo(unusable->Path).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            kind = unusable->Fault.kind;
    } else {
        // The engine's words for the same states, when it names this file:
        // a changes file that is there but cannot be read, a file of an
        // on-disk structure it does not know. While the header keeps the
        // latest changes aside, damage the engine meets may be the changes
        // file's, and then it names no file ("consistency check" on a
        // changes file of garbage): the database file itself passed the
        // page check, and is not said to be damaged.
        const QString said = QString::fromUtf8(failure.what());
        if (said.contains(EDatabaseUnusable::ChangesFile(path)) || (SaysDamaged(said) && KeepsChangesAside(path)))
            kind = FileFault::ChangesAside;
        else if (said.contains(QLatin1String("unsupported on-disk structure"), Qt::CaseInsensitive) &&
                 said.contains(path))
            return ProgramText(QStringLiteral("OtherStructure"),
                               QStringLiteral("it was made by a version of the database engine that this "
                                              "program cannot open (or its header is damaged)"));
    }
    switch (kind) {
    case FileFault::Encrypted:
        return ProgramText(QStringLiteral("HeaderSaysEncrypted"),
                           QStringLiteral("its header marks it as encrypted, and the program has no key to "
                                          "read it (or the header is damaged)"));
    case FileFault::ChangesAside:
        return ProgramText(QStringLiteral("HeaderSaysChangesAside"),
                           QStringLiteral("its header says that its latest changes are kept in the file %1, "
                                          "which is missing or cannot be read (or the header is damaged)"))
            .arg(QDir::toNativeSeparators(EDatabaseUnusable::ChangesFile(path)));
    case FileFault::ShutDown:
        return ProgramText(QStringLiteral("HeaderSaysShutDown"),
                           QStringLiteral("its header marks it as shut down with the database tools (or the "
                                          "header is damaged); an administrator can put it back into use "
                                          "with the same tools"));
    case FileFault::None:
    case FileFault::NotADatabase:
    case FileFault::BrokenPage:
        break;
    }
    return QString();
}

namespace {

// How the error box words a failure that reached the event loop: a database
// failure in one plain sentence (the engine's text goes to stderr), anything
// else by its own text, and a failure without one as unexpected.
QString failureText(const std::exception* failure) {
    if (const auto* database = dynamic_cast<const EDatabaseError*>(failure))
        return DatabaseFailureText(ProgramText(QStringLiteral("DbStepFailed"),
                                               QStringLiteral("The database could not do what was asked")),
                                   *database);
    if (const auto* file = dynamic_cast<const EFileWriteError*>(failure))
        return FileWriteFailureText(*file);
    if (failure && *failure->what())
        return QString::fromUtf8(failure->what());
    return ProgramText(QStringLiteral("UnexpectedFailure"),
                       QStringLiteral("Something unexpected went wrong; the program goes on."));
}

[[maybe_unused]] const bool failuresInPlainWords = (Dialogs::SetFailureText(&failureText), true);

} // namespace
