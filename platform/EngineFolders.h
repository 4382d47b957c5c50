// Where the embedded engine keeps its lock and temporary files.
#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>

// The folders the engine's files may go to, in the order they are tried:
// /tmp/tavik-firebird-<uid>, else <the account's home>/Quorvane/firebird.
// Both follow from the user id alone: every process of one account that
// opens a database file must use one lock table, whatever $HOME or
// $XDG_RUNTIME_DIR a session has, or two engines change the file without
// seeing each other's locks and damage it.
QStringList EngineFolderPlaces();

// A folder of this user's own, never the shared /tmp/firebird that another
// account may own and so keep the program from its database: the first of
// `places` that is (or can be made) a real folder of this user with
// mode 0700. Sets FIREBIRD_LOCK and FIREBIRD_TMP unless they are set already,
// and returns the lock folder in use (empty when none could be made). The
// first connection object calls it.
QString UseOwnEngineFolders(const QStringList& places = EngineFolderPlaces());

// The lock folder the engine of this process uses: FIREBIRD_LOCK, else the
// engine's own default.
QString EngineLockFolder();

// A database file is not opened by the engine of this process when no lock
// folder of this user's own could be made (UseOwnEngineFolders).
class ENoOwnEngineFolder : public EDatabaseError {
public:
    explicit ENoOwnEngineFolder(const QStringList& places);
    // The folders that were tried.
    QStringList Places;
};

// A database file is not opened by the engine of this process while the disk
// of its lock folder has no room left for the engine's files.
class ENoRoomForEngineFiles : public EDatabaseError {
public:
    explicit ENoRoomForEngineFiles(const QString& lockFolder);
    // The lock folder whose disk is full.
    QString LockFolder;
};
