/*
 * Turns a FileRefusal (the kind of obstacle, the path, and for some kinds the owning account, the
 * node type or the system's reason) into sentences for the user. RefusalText says what is wrong
 * and RefusalAdvice what to do. The database, settings and shared-base builders join the two
 * around a sentence of their own. NotAFileText serves the NotAFile kind and can also be called
 * with a node type directly. Paths are shown with native separators, and in advice they are also
 * quoted.
 */
#include "FileRefusalText.h"

#include "ULocalization.h"

#include <QDir>

namespace {

using Kind = FileRefusal::Kind;

// On Windows "/" becomes "\"; elsewhere the path is returned unchanged.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A path as a shell command takes it, whatever blanks it holds.
QString quoted(const QString& path) {
    // Quoting keeps a path such as /home/u/my files/BASE.FDB a single argument when pasted after
    // chmod or chown.
    return QLatin1Char('"') + shown(path) + QLatin1Char('"');
}

} // namespace

// Each message pairs a key with an English sentence whose %1, %2 and %3 are filled by
// QString::arg. Each listed kind returns its own sentence; Other and None leave the switch and get
// the generic one below.
QString RefusalText(const FileRefusal& refusal) {
    const QString at = shown(refusal.at);
    switch (refusal.kind) {
    case Kind::FolderShut:
        return ProgramText(QStringLiteral("RefusedFolderShut"),
                           QStringLiteral("This user may not open or write the folder %1."))
            .arg(at);
    case Kind::ModeShut:
        return ProgramText(QStringLiteral("RefusedFileShut"),
                           QStringLiteral("This user may neither read nor write the file %1."))
            .arg(at);
    case Kind::ReadOnlyMode:
        return ProgramText(
                   QStringLiteral("RefusedFileReadOnly"),
                   QStringLiteral("The file %1 is read-only: this user may read it but not write to it."))
            .arg(at);
    // refusal.folder chooses the folder or the file wording. %1 is the shown path and %2 the
    // owning account.
    case Kind::OtherOwner:
        return (refusal.folder
                    ? ProgramText(QStringLiteral("RefusedFolderOfAnotherAccount"),
                                  QStringLiteral("The folder %1 belongs to the account %2, and this user may "
                                                 "not open or write it."))
                    : ProgramText(
                          QStringLiteral("RefusedFileOfAnotherAccount"),
                          QStringLiteral("The file %1 belongs to the account %2, and this user may not "
                                         "write to it.")))
            .arg(at, refusal.owner);
    case Kind::ReadOnlyDisk:
        return ProgramText(
                   QStringLiteral("RefusedReadOnlyDisk"),
                   QStringLiteral("The disk of %1 is mounted read-only, so nothing on it can be written."))
            .arg(at);
    case Kind::NoRoom:
        return ProgramText(QStringLiteral("RefusedNoRoom"),
                           QStringLiteral("There is no room left on the disk of the folder %1."))
            .arg(at);
    case Kind::NotAFolder:
        return ProgramText(QStringLiteral("RefusedNotAFolder"),
                           QStringLiteral("%1 is a file, where a folder is needed."))
            .arg(at);
    case Kind::Missing:
        return ProgramText(QStringLiteral("RefusedMissing"), QStringLiteral("The file %1 is not there."))
            .arg(at);
    // Passes the raw path: NotAFileText converts it to native separators itself.
    case Kind::NotAFile:
        return NotAFileText(refusal.at, refusal.node);
    case Kind::Other:
    case Kind::None:
        break;
    }
    // Reached for Other and None. %2 is refusal.reason exactly as the refusal carries it.
    return ProgramText(QStringLiteral("RefusedOther"), QStringLiteral("%1 cannot be used: %2."))
        .arg(at, refusal.reason);
}

// Folder, NamedPipe, Device and Socket each get a sentence naming what stands at the path.
QString NotAFileText(const QString& path, FileNode node) {
    const QString at = shown(path);
    switch (node) {
    case FileNode::Folder:
        return ProgramText(QStringLiteral("RefusedFolderNotFile"), QStringLiteral("%1 is a folder, not a file."))
            .arg(at);
    case FileNode::NamedPipe:
        return ProgramText(QStringLiteral("RefusedNamedPipe"), QStringLiteral("%1 is a named pipe, not a file."))
            .arg(at);
    case FileNode::Device:
        return ProgramText(QStringLiteral("RefusedDevice"), QStringLiteral("%1 is a device, not a file."))
            .arg(at);
    case FileNode::Socket:
        return ProgramText(QStringLiteral("RefusedSocket"), QStringLiteral("%1 is a socket, not a file."))
            .arg(at);
    // These node types have no sentence of their own and take the generic "not a regular file".
    case FileNode::Missing:
    case FileNode::File:
    case FileNode::Other:
        break;
    }
    return ProgramText(QStringLiteral("RefusedNotRegular"), QStringLiteral("%1 is not a regular file."))
        .arg(at);
}

// Returns a clause with no full stop, because each caller finishes the sentence. The permission
// kinds suggest a chmod on the quoted path. For example, ReadOnlyMode at /data/BASE.FDB gives:
// Allow the user to write to the file (for example with chmod u+w "/data/BASE.FDB").
QString RefusalAdvice(const FileRefusal& refusal) {
    const QString at = quoted(refusal.at);
    switch (refusal.kind) {
    case Kind::FolderShut:
        return ProgramText(QStringLiteral("AdviceOpenFolder"),
                           QStringLiteral("Allow the user to open and write the folder (for example with "
                                          "chmod u+rwx %1)"))
            .arg(at);
    case Kind::ModeShut:
        return ProgramText(QStringLiteral("AdviceReadWriteFile"),
                           QStringLiteral("Allow the user to read and write the file (for example with "
                                          "chmod u+rw %1)"))
            .arg(at);
    case Kind::ReadOnlyMode:
        return ProgramText(
                   QStringLiteral("AdviceWriteFile"),
                   QStringLiteral("Allow the user to write to the file (for example with chmod u+w %1)"))
            .arg(at);
    // arg fills %1 with the quoted path, %2 with the owner and %3 with this account, whatever
    // order they appear in the text. The command therefore reads: sudo chown <this account>
    // "<path>".
    case Kind::OtherOwner:
        return ProgramText(QStringLiteral("AdviceHandOver"),
                           QStringLiteral("The account %2 or the administrator can hand it over to this user "
                                          "(for example with sudo chown %3 %1)"))
            .arg(at, refusal.owner, ThisAccountName());
    // These remedies need no path, so the clause is returned without arg.
    case Kind::ReadOnlyDisk:
        return ProgramText(QStringLiteral("AdviceMountForWriting"),
                           QStringLiteral("Mount the disk for writing"));
    case Kind::NoRoom:
        return ProgramText(QStringLiteral("AdviceFreeSpace"), QStringLiteral("Free some space on that disk"));
    case Kind::NotAFolder:
        return ProgramText(QStringLiteral("AdviceMoveFileAway"), QStringLiteral("Move that file away"));
    case Kind::NotAFile:
        return ProgramText(QStringLiteral("AdviceMoveNodeAway"),
                           QStringLiteral("Move it away, and put the file there if you have a copy of it"));
    // Missing has its own sentence in RefusalText but no advice of its own. It, Other and None get
    // the generic clause.
    case Kind::Missing:
    case Kind::Other:
    case Kind::None:
        break;
    }
    return ProgramText(QStringLiteral("AdvicePutRight"), QStringLiteral("Put that right"));
}

// notMade chooses between a database the seeding could not create from the program's copy and an
// existing one that was refused. Both sentences take the database path as %1 and the advice clause
// as %2.
QString DatabaseRefusedText(const FileRefusal& refusal, const QString& base, bool notMade) {
    const QString then =
        notMade ? ProgramText(QStringLiteral("DatabaseNotMade"),
                              QStringLiteral("So the database file %1 could not be made from the program's "
                                             "copy, and the program cannot work without it. %2, and start "
                                             "the program again."))
                : ProgramText(QStringLiteral("DatabaseRefused"),
                              QStringLiteral("The program cannot work without its database file %1, which "
                                             "was left as it was. %2, and start the program again."));
    // Two sentences joined by a space. refusal.at may name a folder while base names the database
    // file, so the two can show different paths. Example: "The file /x is read-only: ... The
    // program cannot work without its database file /x, which was left as it was. Allow the user
    // to write to the file (for example with chmod u+w "/x"), and start the program again."
    return RefusalText(refusal) + QLatin1Char(' ') + then.arg(shown(base), RefusalAdvice(refusal));
}

// Same layout as the database message: the refusal sentence, then the settings path as %1 and the
// advice clause as %2.
QString SettingsRefusedText(const FileRefusal& refusal, const QString& settings) {
    return RefusalText(refusal) + QLatin1Char(' ') +
           ProgramText(QStringLiteral("SettingsRefused"),
                       QStringLiteral("The program cannot start without reading its settings file %1, which "
                                      "was left as it was. %2, and start the program again."))
               .arg(shown(settings), RefusalAdvice(refusal));
}

// Here "%2." closes the advice with its own full stop, since no restart is asked.
QString SharedBaseRefusedText(const FileRefusal& refusal, const QString& shared) {
    return RefusalText(refusal) + QLatin1Char(' ') +
           ProgramText(QStringLiteral("SharedBaseRefused"),
                       QStringLiteral("So the shared client base %1 cannot be used for now. Clients changed "
                                      "here wait in this program and are sent to the shared base once it can "
                                      "be used. %2."))
               .arg(shown(shared), RefusalAdvice(refusal));
}

// Takes no FileRefusal: the lock folder alone names the disk, and the sentence carries its own
// advice.
QString NoRoomForEngineFilesText(const QString& lockFolder) {
    return ProgramText(
               QStringLiteral("NoRoomForEngineFiles"),
               QStringLiteral("There is no room left on the disk of the folder %1, where the database "
                              "engine keeps its lock files, so no database was opened and the program "
                              "cannot start. Free some space on that disk and start the program again."))
        .arg(shown(lockFolder));
}
