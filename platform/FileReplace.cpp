/*
 * Replaces a file's content in one step. ReplaceFile resolves a symbolic link to its target,
 * writes the bytes to a mkostemp file beside it, sets that file's mode, flushes it with fsync,
 * renames it over the target and then flushes the folder. Every write goes through writeAll, which
 * calls the function SetFileWriteCall stored in writeCall, or write(2) when none is stored. A
 * failure in any step up to the rename unlinks the temporary file and reports the errno through
 * SystemErrorText, the same text IsNoRoomReason compares against. RemoveReplacementLeftovers
 * deletes temporary files of this naming that a killed process left behind.
 */
#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loaded once per writeAll call, so a swap made during a write takes effect for the next file.
std::atomic<FileWriteCall> writeCall{nullptr};

// The process's umask, read without changing it.
mode_t currentUmask() {
    // umask(2) can only be read by setting a new mask, so the value is parsed from /proc instead;
    // 022 is used when the file or its "Umask:" line is missing or unreadable.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // "Umask:\t0022" gives "\t0022" after the six-character prefix, then 0022 parsed
                // in base 8, which is 18.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
    return 022;
}

// write may take fewer bytes than asked, so the loop resumes at `done`: 10 bytes written as 4 then
// 6 take two calls.
bool writeAll(int fd, const QByteArray& bytes, int* failure) {
    const FileWriteCall call = writeCall.load();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = call ? call(fd, bytes.constData() + done, size_t(bytes.size() - done))
                               : ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *failure = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// A link is replaced at its target, so the link stays.
QString fileToReplace(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

} // namespace

QString SystemErrorText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The comparison works on strerror text, so a reason must come from SystemErrorText in the same
// locale to match; an empty reason never matches.
bool IsNoRoomReason(const QString& reason) {
    return !reason.isEmpty() && (reason == SystemErrorText(ENOSPC) || reason == SystemErrorText(EDQUOT) ||
                                 reason == SystemErrorText(EFBIG));
}

EFileWriteError::EFileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString()), Path(path),
      Reason(reason) {}

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileAccess access, QString* error) {
    const QString target = fileToReplace(path);
    const QByteArray name = QFile::encodeName(target);
    // mkostemp replaces the six X's and creates the file with mode 0600; keeping it in the
    // target's folder keeps the rename within one filesystem.
    QByteArray temporary = name + ".XXXXXX";
    int failure = 0;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    struct stat old {};
    // With umask 022 a new file under AsBefore gets 0666 & ~022 = 0644; an existing file keeps its
    // permission bits (st_mode & 07777).
    mode_t mode = 0600;
    if (access == FileAccess::AsBefore)
        mode = ::stat(name.constData(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    // The comma expression records errno in `failure` and yields false, so each later step is
    // skipped once one fails.
    bool written = ::fchmod(fd, mode) == 0 || (failure = errno, false);
    written = written && writeAll(fd, bytes, &failure);
    written = written && (::fsync(fd) == 0 || (failure = errno, false));
    // close runs even after a failure, but its error replaces `failure` only when all earlier
    // steps succeeded, so the first cause is the one reported.
    if (::close(fd) != 0 && written) {
        failure = errno;
        written = false;
    }
    written = written && (::rename(temporary.constData(), name.constData()) == 0 || (failure = errno, false));
    if (!written) {
        ::unlink(temporary.constData());
        if (error)
            *error = SystemErrorText(failure);
        return false;
    }
    // The new name is on the disk only once the folder is.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is done on a best-effort basis; a folder that cannot be opened or synced
    // does not turn the result into a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// "Options.ini.a1B2c3" matches, and left(size - 7) drops the dot and the six characters to give
// "Options.ini", which must exist in the same folder for the leftover to be removed.
int RemoveReplacementLeftovers(const QString& folder) {
    static const QRegularExpression leftover(QStringLiteral("^.+\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression allSmallLetters(QStringLiteral("^[a-z]{6}$"));
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = file.fileName();
        if (!leftover.match(name).hasMatch())
            continue;
        // Only beside a file it was to replace: "<file>.XXXXXX" with <file>
        // there; a suffix of small letters alone is a word ("backup"), not
        // the random part of a temporary name.
        const QString replaced = name.left(name.size() - 7);
        if (!dir.exists(replaced) || file.isSymLink() || allSmallLetters.match(name.right(6)).hasMatch())
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

// The previous hook is returned so a test can put it back after use.
FileWriteCall SetFileWriteCall(FileWriteCall call) {
    return writeCall.exchange(call);
}
