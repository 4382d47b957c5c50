/*
 * Keeps a regular file's stat record so the file can later be checked for change. Of reads the
 * record from disk, and operator== compares seven of its fields. SameFile compares only device and
 * inode. Text and FromText carry the identity across processes as seven decimal numbers.
 */
#include "FileIdentity.h"

#include <QFile>

#include <algorithm>

std::optional<FileIdentity> FileIdentity::Of(const QString& path) {
    FileIdentity identity;
    // stat follows links, so a link to a regular file gives the target's identity.
    if (::stat(QFile::encodeName(path).constData(), &identity.stat_) != 0 || !S_ISREG(identity.stat_.st_mode))
        return std::nullopt;
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    const struct stat& a = stat_;
    const struct stat& b = other.stat_;
    // The status change time is compared too: a rewrite that puts the size and modification time
    // back still changes it.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool FileIdentity::SameFile(const FileIdentity& other) const {
    return stat_.st_dev == other.stat_.st_dev && stat_.st_ino == other.stat_.st_ino;
}

namespace {

// The fields of the identity, in the order of its text.
constexpr int TextFields = 7;

} // namespace

QByteArray FileIdentity::Text() const {
    // Device 2049, inode 131 and size 4096 give "2049 131 4096", followed by the four time
    // numbers.
    const qulonglong fields[TextFields] = {
        qulonglong(stat_.st_dev),          qulonglong(stat_.st_ino),          qulonglong(stat_.st_size),
        qulonglong(stat_.st_mtim.tv_sec),  qulonglong(stat_.st_mtim.tv_nsec), qulonglong(stat_.st_ctim.tv_sec),
        qulonglong(stat_.st_ctim.tv_nsec)};
    QByteArrayList text;
    for (const qulonglong field : fields)
        text << QByteArray::number(field);
    return text.join(' ');
}

std::optional<FileIdentity> FileIdentity::FromText(const QByteArray& text) {
    const QByteArrayList parts = text.split(' ');
    // A trailing space makes an empty eighth part, so such a line is refused here.
    if (parts.size() != TextFields)
        return std::nullopt;
    qulonglong fields[TextFields];
    for (int i = 0; i < TextFields; ++i) {
        bool ok = false;
        // Digits alone: toULongLong would take a sign or spaces too.
        if (parts[i].isEmpty() || !std::all_of(parts[i].begin(), parts[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        // ok is false for digits that overflow 64 bits.
        fields[i] = parts[i].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    FileIdentity identity;
    // Fields missing from the text stay zero; operator== ignores them.
    identity.stat_.st_mode = S_IFREG;
    identity.stat_.st_dev = dev_t(fields[0]);
    identity.stat_.st_ino = ino_t(fields[1]);
    identity.stat_.st_size = off_t(fields[2]);
    identity.stat_.st_mtim = {time_t(fields[3]), long(fields[4])};
    identity.stat_.st_ctim = {time_t(fields[5]), long(fields[6])};
    return identity;
}
