// Whether a file on disk is still the one read earlier, so that what was
// read from it can be kept instead of read and parsed again.
#pragma once

#include <QString>
#include <optional>
#include <sys/stat.h>

class FileIdentity {
public:
    // The regular file at `path` as it stands: its device and inode, size,
    // and modification and status change times. None when it is missing or
    // not a regular file.
    static std::optional<FileIdentity> Of(const QString& path);

    bool operator==(const FileIdentity& other) const;
    // Whether both stand for one file (device and inode), however it was
    // written or renamed since.
    bool SameFile(const FileIdentity& other) const;

private:
    struct stat stat_ {};
};
