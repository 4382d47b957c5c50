#include "CleanCloseRecord.h"

#include "FileIdentity.h"
#include "FileReplace.h"
#include "Paths.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray Heading = QByteArrayLiteral("Tavik: database files closed cleanly, 1");
// A few files are ever opened: the practice's database and the shared
// base, and some more in a tester's hands. The oldest go first.
constexpr std::size_t MostFiles = 16;
constexpr qint64 LargestRecord = 64 * 1024;

// Whether no account but this one (and root) may change what lies at `path`.
bool ownOnly(const struct stat& info) {
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's data folder, when it is there and it and every folder above it
// up to the home folder are this user's alone to write; else empty.
QString recordFolder() {
    QString folder, home;
    try {
        folder = QDir::cleanPath(UserDataFolderPath());
        home = ProfileFolder();
    } catch (const ProfileMissing&) {
        return QString();
    }
    for (QString at = folder;; at = QFileInfo(at).path()) {
        struct stat info {};
        if (::stat(QFile::encodeName(at).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownOnly(info))
            return QString();
        if (at == home || at == QDir::rootPath())
            return folder;
    }
}

// Holds the record's folder against the other processes and threads that
// change the record, each by an open of its own.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : descriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~FolderLock() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

QString recordIn(const QString& folder) {
    return folder + QLatin1Char('/') + QLatin1String(CleanCloseRecordName);
}

// The files the record in `folder` holds; none when it is missing, not a
// regular file of this user that no one else may write, or not wholly as
// this program writes it.
std::optional<std::vector<FileIdentity>> readRecord(const QString& folder) {
    // Not following a link, and not waiting on a FIFO.
    const int descriptor =
        ::open(QFile::encodeName(recordIn(folder)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    QFile file;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || info.st_size > LargestRecord ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    const QByteArrayList lines = file.read(LargestRecord).split('\n');
    if (lines.size() < 2 || lines.front() != Heading || !lines.back().isEmpty())
        return std::nullopt;
    std::vector<FileIdentity> files;
    for (const QByteArray& line : lines.mid(1, lines.size() - 2)) {
        const std::optional<FileIdentity> identity = FileIdentity::FromText(line);
        if (!identity)
            return std::nullopt;
        files.push_back(*identity);
    }
    return files;
}

bool writeRecord(const QString& folder, const std::vector<FileIdentity>& files) {
    // Only a record of its own is replaced: ReplaceFile writes through a link.
    const QString record = recordIn(folder);
    struct stat info {};
    if (::lstat(QFile::encodeName(record).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    QByteArray text = Heading + '\n';
    for (const FileIdentity& file : files)
        text += file.Text() + '\n';
    return ReplaceFile(record, text, FileAccess::OwnerOnly);
}

enum class Holder { None, ThisProcess, Another };

// Who holds a lock on the file at `path`. /proc/locks names the file by
// device and inode as the file system sees them, which a stat may not (a
// btrfs subvolume): the inode alone is compared, and another file of that
// number on another disk costs a full check, no more. A lock without its
// process's number (a claim) is another's.
Holder holderOf(const QString& path) {
    struct stat info {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return Holder::Another;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino));
    const QByteArray own = QByteArray::number(::getpid());
    Holder holder = Holder::None;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  READ 4491 fe:00:10953907 0 EOF"
        const QByteArrayList fields = line.simplified().split(' ');
        for (qsizetype i = 1; i < fields.size(); ++i)
            if (fields[i].count(':') == 2 && fields[i].endsWith(inode)) {
                if (fields[i - 1] != own)
                    return Holder::Another;
                holder = Holder::ThisProcess;
            }
    }
    return holder;
}

// Records the file at `path` unless a process holds it; true when the
// engine of this process still does.
bool recordUnlessHeld(const QString& path) {
    const QString folder = recordFolder();
    if (folder.isEmpty())
        return false;
    const FolderLock lock(folder);
    const std::optional<FileIdentity> identity = FileIdentity::Of(path);
    // The file as it stands before anyone is seen holding it: a process
    // that opens it later takes it from the record under the same lock, or
    // holds its claim by the time this looks.
    const Holder holder = lock && identity ? holderOf(path) : Holder::Another;
    if (holder != Holder::None)
        return holder == Holder::ThisProcess;
    std::vector<FileIdentity> files = readRecord(folder).value_or(std::vector<FileIdentity>());
    std::erase_if(files, [&](const FileIdentity& file) { return file.SameFile(*identity); });
    files.push_back(*identity);
    if (files.size() > MostFiles)
        files.erase(files.begin(), files.end() - MostFiles);
    writeRecord(folder, files);
    return false;
}

// The files whose last connection closed while the engine of this process
// still held them for a connection made without TIBDatabase (a reading on a
// thread of its own), which may write them until it ends: recorded once the
// process ends, as the engine left them.
class LeftToRecord {
public:
    void Keep(const QString& path, bool left) {
        const QMutexLocker lock(&mutex_);
        if (left)
            paths_.insert(path);
        else
            paths_.remove(path);
    }
    ~LeftToRecord() {
        for (const QString& path : std::as_const(paths_))
            recordUnlessHeld(path);
    }

private:
    QMutex mutex_;
    QSet<QString> paths_;
};

LeftToRecord& leftToRecord() {
    static LeftToRecord files;
    return files;
}

} // namespace

void RecordCleanClose(const QString& path) {
    leftToRecord().Keep(path, recordUnlessHeld(path));
}

bool ClosedCleanly(const QString& path) {
    const QString folder = recordFolder();
    const std::optional<FileIdentity> identity = FileIdentity::Of(path);
    if (folder.isEmpty() || !identity)
        return false;
    const std::vector<FileIdentity> files = readRecord(folder).value_or(std::vector<FileIdentity>());
    return std::find(files.begin(), files.end(), *identity) != files.end();
}

bool TakeCleanClose(const QString& path) {
    leftToRecord().Keep(path, false);
    const QString folder = recordFolder();
    if (folder.isEmpty())
        return false;
    const FolderLock lock(folder);
    const std::optional<FileIdentity> identity = FileIdentity::Of(path);
    std::optional<std::vector<FileIdentity>> files = readRecord(folder);
    if (!lock || !identity || !files)
        return false;
    const auto entry = std::find_if(files->begin(), files->end(),
                                    [&](const FileIdentity& file) { return file.SameFile(*identity); });
    if (entry == files->end())
        return false;
    const bool vouched = *entry == *identity;
    files->erase(entry);
    // Trusted only once it is off the record for good.
    return writeRecord(folder, *files) && vouched;
}
