/*
 * Keeps one parsed TMemIniFile per path with the identity it had when read. A matching identity
 * returns the kept file, a changed one parses the file anew and replaces the entry, and a missing
 * file drops the entry.
 */
#include "KeptIniFile.h"

#include "FileIdentity.h"

#include <QHash>

namespace {

struct Kept {
    FileIdentity identity;
    std::shared_ptr<const TMemIniFile> file;
};

} // namespace

std::shared_ptr<const TMemIniFile> KeptIniFile(const QString& path) {
    static QHash<QString, Kept> kept;
    const std::optional<FileIdentity> now = FileIdentity::Of(path);
    if (!now) {
        // Nothing to keep: a file made later is read then.
        kept.remove(path);
        return std::make_shared<const TMemIniFile>(path);
    }
    const auto known = kept.constFind(path);
    if (known != kept.cend() && known->identity == *now)
        return known->file;
    auto file = std::make_shared<const TMemIniFile>(path);
    kept.insert(path, {*now, file});
    return file;
}
