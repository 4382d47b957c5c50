// The database files this program last closed cleanly, as they stood then,
// kept in a small file of the user's data folder between runs: such a file
// that still stands exactly so (device, inode, size, modification and status
// change times: any write changes the last) was written last by an engine
// that closed it, and its pages need not be read again at the next start.
// Whatever is not certain reads as no record, and the pages are read: a
// crash while the file was open, a file written since, a record that is
// missing, unreadable or not as this program writes it, or one another
// account could have written (the record, or a folder it lies in up to the
// home folder, writable by anyone else, or owned by another account).
#pragma once

#include <QString>

// The record's name in the user's data folder.
inline constexpr const char* CleanCloseRecordName = ".closed-cleanly";

// After the last connection of this process to the file at `path` closed:
// records the file as it stands, unless another process holds a lock on it
// (every engine that has it open does, and so does a claim of a connection
// being opened), since another copy of the program or a tool may still
// write it. While the engine of this process still holds the file for a
// connection made without TIBDatabase, the file is recorded as it stands
// when the process ends.
void RecordCleanClose(const QString& path);

// Whether the file at `path` stands as recorded after a clean close.
bool ClosedCleanly(const QString& path);

// ClosedCleanly, and the file leaves the record: a connection opens it
// next, and a crash while it is open must leave nothing that vouches for
// it.
bool TakeCleanClose(const QString& path);
