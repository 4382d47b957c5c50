/*
 * Picks a folder of this account's own for the engine's lock and temporary files and hands it to
 * the engine through FIREBIRD_LOCK and FIREBIRD_TMP. EngineFolderPlaces lists the candidates from
 * the user id. UseOwnEngineFolders checks each candidate and its lock and tmp subfolders with
 * ownFolder, and takes the first that passes. EngineLockFolder reads back the folder the engine
 * will use.
 */
#include "EngineFolders.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's alone: made 0700 when missing, refused when it is
// a link or belongs to someone else.
bool ownFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    // lstat, not stat, so a link is refused even when it points to a folder of this user.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // Any group or other bits are stripped to 0700; a chmod that fails refuses the folder.
    return (info.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

// The home folder the account database gives this user id, not $HOME.
QString accountHome() {
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir && *account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

} // namespace

QStringList EngineFolderPlaces() {
    QStringList places{QStringLiteral("/tmp/tavik-firebird-%1").arg(::getuid())};
    // An empty home or a home of "/" adds no second place.
    if (const QString home = accountHome(); !home.isEmpty() && home != QLatin1String("/"))
        places << home + QStringLiteral("/Quorvane/firebird");
    return places;
}

QString UseOwnEngineFolders(const QStringList& places) {
    // A lock folder set beforehand is returned as it is, unchecked.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return qEnvironmentVariable("FIREBIRD_LOCK");
    for (const QString& place : places) {
        const QString lock = place + QStringLiteral("/lock");
        const QString temporary = place + QStringLiteral("/tmp");
        // The parents of a place are made with default modes; ownFolder checks only the place and
        // its two subfolders.
        QDir().mkpath(QFileInfo(place).path());
        if (!ownFolder(place) || !ownFolder(lock) || !ownFolder(temporary))
            continue;
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        // A FIREBIRD_TMP set beforehand is kept; the lock folder is always set here.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP"))
            qputenv("FIREBIRD_TMP", QFile::encodeName(temporary));
        return lock;
    }
    return QString();
}

QString EngineLockFolder() {
    return qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") ? QStringLiteral("/tmp/firebird")
                                                        : qEnvironmentVariable("FIREBIRD_LOCK");
}

ENoOwnEngineFolder::ENoOwnEngineFolder(const QStringList& places)
    : EDatabaseError(QStringLiteral("No folder of this user's own for the database engine's lock files could "
                                    "be made (%1); the shared /tmp/firebird is not used")
                         .arg(places.join(QStringLiteral(", ")))),
      Places(places) {}

ENoRoomForEngineFiles::ENoRoomForEngineFiles(const QString& lockFolder)
    : EDatabaseError(
          QStringLiteral("The disk of the database engine's lock folder %1 has no room left for the "
                         "engine's files: %2")
              .arg(lockFolder, SystemErrorText(ENOSPC))),
      LockFolder(lockFolder) {}
