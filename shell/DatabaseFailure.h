// A failure of the database said in plain words: one sentence for the user,
// the engine's own message for the developer on stderr.
#pragma once

#include "Database.h" // SaysDamaged, with the connection that acts on it

#include <QString>
#include <QStringList>
#include <exception>

// Whether the engine refused because another connection (another copy of
// the program) was changing the same row at the same moment.
bool IsLockConflict(const std::exception& failure);

class EFileWriteError;
class ERouteRefused;

// Why the start-up did not hand its database to the client library, in the
// current language: the file named, what to change.
QString RouteRefusedText(const ERouteRefused& refused);

// "The file ... could not be written (reason); it was left as it was.", in the
// current language.
QString FileWriteFailureText(const EFileWriteError& failure);

// Names the shipped files the seeding could not read, in the current language:
// without them the program may not start at all.
QString UnreadableSeedsText(const QStringList& files);

// Says that the settings file `settings` was too large to be read and was
// moved to `aside`, in the current language.
QString SettingsSetAsideText(const QString& settings, const QString& aside);

// "<what failed>: <the reason in plain words>" in the current language;
// writes the engine's message to stderr. A failure that means damage names
// the program's database file.
QString DatabaseFailureText(const QString& whatFailed, const std::exception& failure);


// Whether the file at `path` is damaged, judged by its pages and by the
// engine's `reason` for refusing it (SaysDamaged). A missing file is no
// damaged one.
bool IsDamagedDatabaseFile(const QString& path, const QString& reason);

// Why the database file at `path` cannot be used as it stands although it
// is not damaged page by page, in the current language: its header says it
// is encrypted, shut down, or keeps its latest changes in a file that is
// missing (EDatabaseUnusable), or the engine, naming the file, found that
// changes file unreadable or the file of an on-disk structure it does not
// know. Empty for any other failure.
QString UnusableFileReason(const std::exception& failure, const QString& path);

