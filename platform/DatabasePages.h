// What keeps a database file from being opened as it stands, read from its
// pages without the engine: opening a file alone makes the engine write to
// it, so a damaged one is found before it may.
#pragma once

#include "Database.h"

#include <QString>
#include <future>

// Why a database file may not be opened.
enum class FileFault {
    None,
    NotADatabase, // no whole header page, or a page size the engine never writes
    BrokenPage,   // a page not as the engine writes it, or one the structure points at that is zero or missing
    Encrypted,    // the header marks it encrypted (or being encrypted): the program has no key
    ChangesAside, // the header keeps its latest changes in a difference file that is not there
    ShutDown,     // the header marks it shut down for all connections, or all but one
};

struct DatabaseFileFault {
    FileFault kind = FileFault::None;
    qint64 page = -1; // of BrokenPage: the first page found broken
};

// Reads the file at `path` as the engine would find it, and finds a fault
// only where the engine could not use the file. Of the page layouts the
// engine writes today (on-disk structures 12 and 13) every page written
// holds a known page type and its own number; a page still all zero, or
// one beyond the end, is lost only where the database's structure points
// at it (DatabaseStructure.h), judged after the page that points at it was
// read: pages handed out and never written, as a crash or a full disk
// leaves them, are no fault, and a page another process writes meanwhile
// is judged as it then stands. An incomplete last page is left aside, as
// the engine leaves it. The header's flags are read for the states that
// keep the engine from opening the file at all. None for a file that is
// missing, that this process may not read, or whose layout is another: the
// engine says why.
DatabaseFileFault FindDatabaseFileFault(const QString& path);

// Whether FindDatabaseFileFault finds the file at `path` damaged: no
// database, or a broken page.
bool HasBrokenPage(const QString& path);

// Whether the header of the database file at `path` says that its latest
// changes are kept in a difference file (a physical backup under way, or
// its changes being merged back): what the engine then fails on may be
// that file's, not this one's.
bool KeepsChangesAside(const QString& path);

// A database file not opened because of what its pages or header say.
class EDatabaseUnusable : public EDatabaseError {
public:
    EDatabaseUnusable(const QString& path, const DatabaseFileFault& fault);
    QString Path;
    DatabaseFileFault Fault;
    // The file that holds the latest changes of a file whose header says
    // so: the difference file its header names, else <file>.delta.
    static QString ChangesFile(const QString& path);
};

// Throws EDatabaseUnusable when FindDatabaseFileFault finds a fault in the
// file at `path`. TIBDatabase::Open runs it for every file path it opens,
// ConnectDatabase before a server of this machine opens the file. The
// check is passed over while a connection of this
// process holds the file, and while the file stands as this process left it
// after its last connection closed: its engine had it open meanwhile. So it
// is at the first opening after a start while the file stands as this
// program last closed it cleanly (CleanCloseRecord), which the opening then
// takes off the record.
void RefuseUnusableDatabaseFile(const QString& path);

// Starts FindDatabaseFileFault on the file at `path` in the background, so
// that the start-up builds its window meanwhile; RefuseUnusableDatabaseFile
// then takes that finding, provided the file still stands as it stood when
// the check began, and reads the file again otherwise. The finding to come
// is returned for whoever wants to wait for it. A file that stands as this
// program last closed it cleanly is not read: no fault.
std::shared_future<DatabaseFileFault> BeginDatabaseFileCheck(const QString& path);
// How long openings in this process have waited for the page check: for a
// check begun ahead, for one run then, or for the clean-close record alone:
// what the check costs the start-up beyond the work done meanwhile.
qint64 WaitedForPageChecksNs();

// For TIBDatabase: a connection of this process took the file at `path`,
// or let go of it (the last one records the clean close).
void EngineHoldsFile(const QString& path);
void EngineLetGoOfFile(const QString& path);
