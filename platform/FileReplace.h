// Replacing a file as a whole: the new bytes go to a temporary file beside it
// ("<name>.XXXXXX"), are flushed to the disk, and only then take the file's
// place. A failed write or flush (a full disk, say) removes the temporary file
// and leaves the old file exactly as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <sys/types.h>

// A file that could not be written; the old file was left as it was.
class EFileWriteError : public std::runtime_error {
public:
    EFileWriteError(const QString& path, const QString& reason);
    QString Path;
    QString Reason; // in the system's words
};

enum class FileAccess {
    AsBefore,  // the old file's mode, or the umask's for a new file
    OwnerOnly, // 0600 from the first byte on, whatever mode the file had
};

// True when every byte reached the file. On failure `error` (when given)
// says why in the system's words.
bool ReplaceFile(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::AsBefore,
                 QString* error = nullptr);

// The system's words for `code` (errno), as `error` above gives them.
QString SystemErrorText(int code);

// Whether a reason in the system's words means the disk had no room left
// (no space, a quota or a file size limit reached).
bool IsNoRoomReason(const QString& reason);

// Removes the temporary files a process killed while replacing a file left
// in `folder` ("Options.ini.a1B2c3"): they may hold what the file holds,
// passwords included. Returns how many were removed.
int RemoveReplacementLeftovers(const QString& folder);

// The system call that writes the bytes; tests put one in its place that
// fails as a full disk does. Returns the one it replaces; null restores write(2).
using FileWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
FileWriteCall SetFileWriteCall(FileWriteCall call);
