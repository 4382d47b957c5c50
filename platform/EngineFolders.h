// Where the embedded engine keeps its lock and temporary files.
#pragma once

#include <QString>

// A folder of this user's own (in the user's runtime folder, else
// ~/Quorvane/firebird), never the shared /tmp/firebird that another account
// may own and so keep the program from its database. Sets FIREBIRD_LOCK and
// FIREBIRD_TMP unless they are set already, and returns the lock folder in
// use (empty when none could be made). The first connection object calls it.
QString UseOwnEngineFolders();
