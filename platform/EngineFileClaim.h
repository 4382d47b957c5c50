// A database file opened by the embedded engine, marked with the lock table
// this process uses for it, so that no other process of the program opens it
// through another lock table.
#pragma once

#include "Database.h"

#include <QString>
#include <memory>

// The engine of a process that opens a database file shares it with the
// engines of other processes only through the lock files in its lock folder.
// Two processes with different lock folders (two accounts, or a lock folder
// set by hand) would change one file without seeing each other's locks and
// damage it. While a claim lives, the process holds a read lock on the
// file at an offset far beyond its end that stands for its lock folder;
// another process that finds a lock standing for a different folder refuses
// to open the file.
class EngineFileClaim {
public:
    // Throws EDatabaseInUseElsewhere when a process holding `path` uses a
    // lock folder other than `lockFolder`. A file that cannot be opened for
    // reading gets no claim (null): the engine then says why it cannot be
    // opened.
    static std::unique_ptr<EngineFileClaim> Claim(const QString& path, const QString& lockFolder);
    ~EngineFileClaim();
    EngineFileClaim(const EngineFileClaim&) = delete;
    EngineFileClaim& operator=(const EngineFileClaim&) = delete;

private:
    explicit EngineFileClaim(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

class EDatabaseInUseElsewhere : public EDatabaseError {
public:
    explicit EDatabaseInUseElsewhere(const QString& path);
    QString Path;
};
