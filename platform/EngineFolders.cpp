#include "EngineFolders.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's alone: made 0700 when missing, refused when it is
// a link or belongs to someone else.
bool ownFolder(const QString& path) {
    QDir().mkpath(path);
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

} // namespace

QString UseOwnEngineFolders() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return qEnvironmentVariable("FIREBIRD_LOCK");
    QStringList places;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).ownerId() == ::getuid())
        places << runtime + QStringLiteral("/tavik-firebird");
    try {
        places << ProfileFolder() + QStringLiteral("/Quorvane/firebird");
    } catch (const ProfileMissing&) {
    }
    for (const QString& place : places) {
        const QString lock = place + QStringLiteral("/lock");
        const QString temporary = place + QStringLiteral("/tmp");
        if (!ownFolder(place) || !ownFolder(lock) || !ownFolder(temporary))
            continue;
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP"))
            qputenv("FIREBIRD_TMP", QFile::encodeName(temporary));
        return lock;
    }
    return QString();
}
