#include "KeptIniFile.h"

#include <QFile>
#include <QHash>
#include <sys/stat.h>

namespace {

struct Kept {
    struct stat identity {};
    std::shared_ptr<const TMemIniFile> file;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

std::shared_ptr<const TMemIniFile> KeptIniFile(const QString& path) {
    static QHash<QString, Kept> kept;
    struct stat now {};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0) {
        // Nothing to keep: a file made later is read then.
        kept.remove(path);
        return std::make_shared<const TMemIniFile>(path);
    }
    Kept& entry = kept[path];
    if (!entry.file || !sameFile(now, entry.identity)) {
        entry.file = std::make_shared<const TMemIniFile>(path);
        entry.identity = now;
    }
    return entry.file;
}
