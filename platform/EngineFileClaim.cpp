#include "EngineFileClaim.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The marks lie in [Base, Base + Span), far beyond any database's end; the
// engine locks nothing there.
constexpr off_t Base = off_t(1) << 61;
constexpr off_t Span = off_t(1) << 40;

// Where the mark of a lock folder lies: the same folder gives the same
// offset in every process, however its path is spelled.
off_t markOf(const QString& lockFolder) {
    QByteArray identity;
    struct stat info {};
    if (::stat(QFile::encodeName(lockFolder).constData(), &info) == 0)
        identity =
            QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
    else
        identity = QFile::encodeName(QFileInfo(lockFolder).absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest[i]);
    return Base + off_t(value % quint64(Span));
}

struct flock range(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

// Whether another open file (another process) holds a mark in the range.
bool othersMarked(int descriptor, off_t start, off_t length) {
    struct flock lock = range(F_WRLCK, start, length);
    return length > 0 && ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace

EDatabaseInUseElsewhere::EDatabaseInUseElsewhere(const QString& path)
    : EDatabaseError(
          QStringLiteral("%1 is open in another process that uses a different lock folder").arg(path)),
      Path(path) {}

std::unique_ptr<EngineFileClaim> EngineFileClaim::Claim(const QString& path, const QString& lockFolder) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    std::unique_ptr<EngineFileClaim> claim(new EngineFileClaim(descriptor));
    const off_t mark = markOf(lockFolder);
    // The own mark first: of two processes that claim at once, at least one
    // sees the other. A file system without such locks gets no claim.
    struct flock own = range(F_RDLCK, mark, 1);
    if (::fcntl(descriptor, F_OFD_SETLK, &own) != 0)
        return nullptr;
    if (othersMarked(descriptor, Base, mark - Base) ||
        othersMarked(descriptor, mark + 1, Base + Span - mark - 1))
        throw EDatabaseInUseElsewhere(path);
    return claim;
}

EngineFileClaim::~EngineFileClaim() {
    ::close(descriptor_);
}
