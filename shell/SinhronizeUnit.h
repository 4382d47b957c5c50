// Keeping the local client register in step with the shared client base
// Uniform.fdb in <maker folder>/Uniform Base/.
#pragma once

#include <QString>

// Pulls the shared base into `tableName` of the database at `databasePath`
// (empty key or "0"), or pushes the one client `key`. Every client waiting
// for its push is pushed first, each in a transaction of its own; one that
// the shared base refuses stays waiting (a pull never deletes or overwrites
// it), the user is told once which client and why, and the rest goes on.
// Any other failure rolls back what it was doing and writes its reason to
// the standard error stream; the user is not told.
void SyncWithUniformBase(const QString& version, const QString& databasePath, const QString& title,
                         const QString& tableName, const QString& key);

// Makes sure `folder` (with its trailing separator) holds Uniform.fdb,
// copying the seed shipped with the program when it is missing. True when
// the file is there.
bool EnsureUniformBase(const QString& folder);

// The folder of the shared base, with its trailing separator.
QString UniformBaseFolder();

// The highest counter n of the client codes "Z6<n>" in the shared base, -1
// when it has none or cannot be reached. Never seeds or changes the base.
qint64 HighestUniformClientNumber();
