#include "FileRefusal.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = FileRefusal::Kind;

QString accountName(uid_t uid) {
    const passwd* account = ::getpwuid(uid);
    return account && account->pw_name && *account->pw_name ? QString::fromLocal8Bit(account->pw_name)
                                                            : QString::number(uid);
}

FileRefusal refused(Kind kind, const QString& at, bool folder) {
    FileRefusal refusal;
    refusal.kind = kind;
    refusal.at = QDir::cleanPath(at);
    refusal.folder = folder;
    return refusal;
}

// A folder the user may not open or write: another account's, or the
// user's own shut by its mode.
FileRefusal shutFolder(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0 && info.st_uid != ::geteuid()) {
        FileRefusal refusal = refused(Kind::OtherOwner, folder, true);
        refusal.owner = accountName(info.st_uid);
        return refusal;
    }
    return refused(Kind::FolderShut, folder, true);
}

// The first folder on the way to `path` that may not be searched: the one
// whose entry the system refuses to look at.
FileRefusal firstShutFolderOnTheWay(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString folder = QStringLiteral("/");
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString next = folder == QLatin1String("/") ? folder + part : folder + QLatin1Char('/') + part;
        struct stat info {};
        if (::stat(QFile::encodeName(next).constData(), &info) != 0)
            return errno == EACCES ? shutFolder(folder) : FileRefusal();
        folder = next;
    }
    return FileRefusal();
}

// The nearest of `path` and its parents that is there.
QString nearestPresent(const QString& path) {
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(at) && at != QLatin1String("/"))
        at = QFileInfo(at).path();
    return at;
}

} // namespace

FileNode NodeAt(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileNode::Missing;
    if (S_ISREG(info.st_mode))
        return FileNode::File;
    if (S_ISDIR(info.st_mode))
        return FileNode::Folder;
    if (S_ISFIFO(info.st_mode))
        return FileNode::NamedPipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return FileNode::Device;
    if (S_ISSOCK(info.st_mode))
        return FileNode::Socket;
    return FileNode::Other;
}

FileRefusal WhyFileRefused(const QString& path) {
    if (FileRefusal shut = firstShutFolderOnTheWay(path); shut.kind != Kind::None)
        return shut;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOTDIR)
            return refused(Kind::NotAFolder, nearestPresent(path), true);
        return errno == ENOENT ? refused(Kind::Missing, path, false) : FileRefusal();
    }
    // Nothing but a regular file is opened: a named pipe would hold the
    // open until a writer comes.
    if (const FileNode node = NodeAt(path); node != FileNode::File && node != FileNode::Missing) {
        FileRefusal refusal = refused(Kind::NotAFile, path, false);
        refusal.node = node;
        return refusal;
    }
    // Opened, not judged from the mode bits: the answer of the open is the
    // one the engine gets.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return FileRefusal();
    }
    const int error = errno;
    if (error == EROFS)
        return refused(Kind::ReadOnlyDisk, path, false);
    if (error != EACCES && error != EPERM) {
        FileRefusal refusal = refused(Kind::Other, path, false);
        refusal.reason = SystemErrorText(error);
        return refusal;
    }
    if (info.st_uid != ::geteuid()) {
        FileRefusal refusal = refused(Kind::OtherOwner, path, false);
        refusal.owner = accountName(info.st_uid);
        return refusal;
    }
    const int readOnly = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (readOnly < 0)
        return refused(Kind::ModeShut, path, false);
    ::close(readOnly);
    return refused(Kind::ReadOnlyMode, path, false);
}

FileRefusal WhyFolderRefused(const QString& folder, const QString& reason) {
    if (IsNoRoomReason(reason))
        return refused(Kind::NoRoom, folder, true);
    if (reason == SystemErrorText(EROFS))
        return refused(Kind::ReadOnlyDisk, folder, true);
    // A folder that could not be made: the nearest one that is there
    // refused it, or a file stands in its way.
    const QString present = nearestPresent(folder);
    if (!QFileInfo(present).isDir())
        return refused(Kind::NotAFolder, present, true);
    if (FileRefusal shut = firstShutFolderOnTheWay(present); shut.kind != Kind::None)
        return shut;
    if (reason.isEmpty() || reason == SystemErrorText(EACCES) || reason == SystemErrorText(EPERM) ||
        present != QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
        return shutFolder(present);
    FileRefusal refusal = refused(Kind::Other, folder, true);
    refusal.reason = reason;
    return refusal;
}

QString ThisAccountName() {
    return accountName(::geteuid());
}
