// The per-user data folder ~/Quorvane/Z6/ and its seeding from the folders
// shipped next to the program.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// ~/Quorvane/Z6/ with a trailing separator, created with its parents when
// missing. Nothing is cached: a folder removed while the program runs comes
// back on the next call. Throws ProfileMissing when $HOME is not set.
QString GetUserDataFolder();
// The same folder, whether it is there or not.
QString UserDataFolderPath();

// Creates the per-user folders, copies every shipped seed file the user does
// not have (never overwriting one) and returns the maker folder ~/Quorvane.
// Failures of single items are passed over; the parts that read a file
// handle its absence themselves. `unreadableSeeds` (when given) receives the
// shipped files that are there but cannot be read. A settings file larger
// than settings ever are is moved aside first (not read, not deleted) and
// the shipped one takes its place; `setAside` (when given) receives the
// path it was moved to, empty when nothing was moved. `unwrittenSeeds`
// (when given) receives each copy that could not be written (a full disk, a
// folder the user may not write), by its destination, with the system's
// reason.
QString SeedUserData(QStringList* unreadableSeeds = nullptr, QString* setAside = nullptr,
                     QHash<QString, QString>* unwrittenSeeds = nullptr);

// The most a settings file holds; one larger is no settings file.
constexpr qint64 LargestSettingsFile = 1024 * 1024;

// Copies `source` to `destination` when that is missing. The copy is writable
// by the user even when the shipped file is read-only; with `ownerOnly` it is
// the user's alone (0600) from its first byte on. A copy that fails leaves no
// file; `error` (when given) receives why the destination could not be
// written, in the system's words. True when the destination is there
// afterwards.
bool CopyWhenMissing(const QString& source, const QString& destination, bool ownerOnly = false,
                     QString* error = nullptr);

// Takes the group and other bits off a file.
void KeepToOwner(const QString& path);

// Takes the other bits off a file, and the group's too unless the group may
// write it: a group with write access is the one a user lets in for a
// database server; group read alone is what a copy of a shipped file carries.
void KeepFromOthers(const QString& path);

// A file in the per-user data folder, whatever the case of its name on disk.
QString UserDataFile(const QString& name);

// The settings file in the per-user data folder, under the name the seeding
// gives it: a name spelt as on disk is found without listing the folder,
// which many pages do each time they read a setting.
QString OptionsFile();

// The report page in the per-user data folder: the seeding copies the shipped
// one under this name, and the report writer writes, shows and names it so.
inline constexpr const char* ReportPageFile = "Print.html";
