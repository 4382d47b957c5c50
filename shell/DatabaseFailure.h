// A failure of the database said in plain words: one sentence for the user,
// the engine's own message for the developer on stderr.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>

// Whether the engine refused because another connection (another copy of
// the program) was changing the same row at the same moment.
bool IsLockConflict(const std::exception& failure);

class EFileWriteError;

// "The file ... could not be written (reason); it was left as it was.", in the
// current language.
QString FileWriteFailureText(const EFileWriteError& failure);

// Names the shipped files the seeding could not read, in the current language:
// without them the program may not start at all.
QString UnreadableSeedsText(const QStringList& files);

// "<what failed>: <the reason in plain words>" in the current language;
// writes the engine's message to stderr.
QString DatabaseFailureText(const QString& whatFailed, const std::exception& failure);

// Whether the engine's `reason` says that a database file is damaged: no
// database at all, or broken pages or records behind a sound header.
bool SaysDamaged(const QString& reason);

// Whether the file at `path` is damaged, judged by its first page and by
// the engine's `reason` for refusing it (SaysDamaged). A missing file is no
// damaged one.
bool IsDamagedDatabaseFile(const QString& path, const QString& reason);
