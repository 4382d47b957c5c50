// Keeping the local client register in step with the shared client base
// Uniform.fdb in <maker folder>/Uniform Base/.
#pragma once

#include "FileRefusal.h"

#include <QString>
#include <functional>
#include <memory>

class TData;
class TIBDatabase;

// Pulls the shared base into `tableName` of the database at `databasePath`
// (empty key or "0"), or pushes the one client `key`. Every client waiting
// for its push is pushed first, each in a transaction of its own; one that
// the shared base refuses stays waiting (a pull never deletes or overwrites
// it), the user is told once which client and why, and the rest goes on.
// A client that had to move to a new code because the shared base gives
// its code to another person is named to the user once, with both codes.
// A shared base that is missing, that this user may not open, that another
// lock folder holds or that is damaged is said once a session for each
// reason, with the file and that changed clients wait; a damaged one is
// found before anything is written to it and is not opened again in the
// session. Any other failure rolls back what it was doing and writes its
// reason to the standard error stream, naming the database that failed.
// A push running in the background is waited for first.
void SyncWithUniformBase(const QString& databasePath, const QString& tableName, const QString& key);

// The synchronisation above in its two halves. The first does the work on
// the connections of `data`, which may belong to another thread, and says
// nothing to the user (its progress only with `showProgress`); the second,
// on the main thread, says what the work found and reads the program's
// tables anew when clients changed here; true when it did.
struct UniformSyncOutcome;
std::shared_ptr<UniformSyncOutcome> RunUniformSync(TData* data, const QString& databasePath,
                                                   const QString& tableName, const QString& key,
                                                   bool showProgress);
bool TellUniformSyncOutcome(const UniformSyncOutcome& outcome);

// Makes sure `folder` (with its trailing separator) holds Uniform.fdb,
// copying the seed shipped with the program when it is missing. True when
// the file is there. Otherwise `refusal` (when given) says why: what keeps
// this user from the folder or the disk has no room, or Missing when the
// seed is missing or cannot be read.
bool EnsureUniformBase(const QString& folder, FileRefusal* refusal = nullptr);

// The folder of the shared base, with its trailing separator.
QString UniformBaseFolder();

// Runs `work` on a connection to the shared base, which gets its change log
// and code counter first when it lacks them. False, with the reason on the
// standard error stream (and said as a synchronisation says it), when there
// is no shared base or it cannot be reached; never seeds one. A push
// running in the background is waited for first.
bool WithUniformBase(const std::function<void(TIBDatabase*)>& work);

// The code of a client after the last synchronisation: its new code when
// that synchronisation moved it, else `code`.
QString ClientCodeAfterSync(const QString& code);

// For tests: runs where a push begins, after the client's change was
// committed here; a test makes it throw to stand for the process being
// killed at that moment.
extern std::function<void()> PushStartFault;
