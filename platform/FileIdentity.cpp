#include "FileIdentity.h"

#include <QFile>

std::optional<FileIdentity> FileIdentity::Of(const QString& path) {
    FileIdentity identity;
    if (::stat(QFile::encodeName(path).constData(), &identity.stat_) != 0 || !S_ISREG(identity.stat_.st_mode))
        return std::nullopt;
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    const struct stat& a = stat_;
    const struct stat& b = other.stat_;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool FileIdentity::SameFile(const FileIdentity& other) const {
    return stat_.st_dev == other.stat_.st_dev && stat_.st_ino == other.stat_.st_ino;
}
