// Whether a file on disk is still the one read earlier, so that what was
// read from it can be kept instead of read and parsed again.
#pragma once

#include <QByteArray>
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
    // Whether both name one file (device and inode), whatever became of it.
    bool SameFile(const FileIdentity& other) const;

    // One line of decimal numbers, for a file that keeps an identity beyond
    // the process; FromText takes nothing but such a line.
    QByteArray Text() const;
    static std::optional<FileIdentity> FromText(const QByteArray& text);

private:
    struct stat stat_ {};
};
