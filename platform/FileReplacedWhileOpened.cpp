/*
 * Confirms that a path still names the judged file and that no descriptor of this process opened
 * through that path refers to a different file. It does this by reading each /proc/self/fd link
 * and comparing the file each matching one stands for.
 */
#include "FileReplacedWhileOpened.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

bool HoldsOnlyJudgedFile(const QString& path, const FileIdentity& judged) {
    const std::optional<FileIdentity> now = FileIdentity::Of(path);
    if (!now || !now->SameFile(judged))
        return false;
    // The kernel names a descriptor's file by the path it was opened
    // through, with " (deleted)" once another file took that name.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray named = QFile::encodeName(canonical);
    // The canonical path is used because the kernel's link text is absolute and resolved; the "
    // (deleted)" form catches a descriptor whose file was later renamed over.
    const QByteArray replaced = named + " (deleted)";
    const QString descriptors = QStringLiteral("/proc/self/fd");
    for (const QString& entry : QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString link = descriptors + QLatin1Char('/') + entry;
        char target[PATH_MAX + 16];
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
        // readlink adds no terminating null, and a length that fills the buffer may be cut short,
        // so such entries are skipped.
        if (length <= 0 || size_t(length) >= sizeof target)
            continue;
        const QByteArray text(target, length);
        if (text != named && text != replaced)
            continue;
        // An entry whose file cannot be identified is passed over; only a positively different
        // file fails the check.
        if (const std::optional<FileIdentity> held = FileIdentity::Of(link); held && !held->SameFile(judged))
            return false;
    }
    return true;
}
