// Why this process may not use a file or a folder it needs, told apart as
// the user mends each: a folder on the way that the user may not open, a
// mode that shuts the user out, a file of another account, a disk mounted
// read-only, a full disk. Each answer is found by what the system refuses
// this process, so it holds whatever rights the process has beyond its
// user's.
#pragma once

#include <QString>

// What stands at a path, as stat(2) finds it through symbolic links. Only a
// regular file is ever opened as one of the program's files: opening a
// named pipe waits for a writer for ever, a device gives endless bytes.
enum class FileNode { Missing, File, Folder, NamedPipe, Device, Socket, Other };

// What stands at `path`; found without opening it.
FileNode NodeAt(const QString& path);

struct FileRefusal {
    enum class Kind {
        None,         // nothing refused
        Missing,      // no such file
        FolderShut,   // the user's own folder `at` that the user may not open or write
        ModeShut,     // the user's own file `at` that the user may neither read nor write
        ReadOnlyMode, // the user's own file `at` that the user may read but not write
        OtherOwner,   // `at` (a file or a folder) belongs to the account `owner`
        ReadOnlyDisk, // `at` is on a disk mounted read-only
        NoRoom,       // the disk of the folder `at` has no room left
        NotAFolder,   // a file stands where the folder `at` should be
        NotAFile,     // `at` is a folder, a named pipe, a device or a socket (`node` says which)
        Other,        // refused for another reason, in the system's words in `reason`
    };
    Kind kind = Kind::None;
    QString at;          // the file or folder at fault
    bool folder = false; // `at` is a folder
    QString owner;       // the account `at` belongs to, for OtherOwner
    QString reason;      // the system's words, for Other
    FileNode node = FileNode::File; // what stands at `at`, for NotAFile

    // Whether the user mends this by giving this user the file or folder,
    // room, or the file in place of what stands there, rather than the
    // program by making the file.
    bool KeepsTheUserOut() const {
        return kind != Kind::None && kind != Kind::Missing && kind != Kind::Other;
    }
};

// Why the file at `path` cannot be opened for reading and writing: a folder
// on its way that may not be opened comes first, then the file itself.
FileRefusal WhyFileRefused(const QString& path);

// Why no file could be written into `folder`, after a write there failed
// with `reason` (the system's words, as ReplaceFile gives them).
FileRefusal WhyFolderRefused(const QString& folder, const QString& reason);

// The name of this process's account, for advice such as "chown <user>".
QString ThisAccountName();
