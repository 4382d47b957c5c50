// What keeps the program from a file or folder it needs, said to the user in
// the current language: what is wrong, naming the file or folder, and what
// the user can do about it.
#pragma once

#include "FileRefusal.h"

#include <QString>

// One sentence saying what is wrong ("This user may not open or write the
// folder ...").
QString RefusalText(const FileRefusal& refusal);

// "<path> is a named pipe, not a file.": what stands where a file is
// needed, named.
QString NotAFileText(const QString& path, FileNode node);

// What the user can do, as a clause without its full stop ("Free some space
// on that disk"); the caller ends the sentence.
QString RefusalAdvice(const FileRefusal& refusal);

// The start-up cannot open the program's database file `base`: what is
// wrong, that the file was left as it was, and what to do before starting
// again. For a file the seeding could not make, `notMade` is set.
QString DatabaseRefusedText(const FileRefusal& refusal, const QString& base, bool notMade = false);

// The start-up cannot read the settings file `settings`, which holds the
// password and the way to the database: what is wrong, that the file was
// left as it was, and what to do before starting again.
QString SettingsRefusedText(const FileRefusal& refusal, const QString& settings);

// The shared client base `shared` cannot be used for now: what is wrong,
// that the changed clients wait, and what to do.
QString SharedBaseRefusedText(const FileRefusal& refusal, const QString& shared);

// No database is opened while the disk of the engine's lock folder is full.
QString NoRoomForEngineFilesText(const QString& lockFolder);
