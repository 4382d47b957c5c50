// Settings, language and point files read once and kept while they stay the
// same files: the measurement pages read them at every entry and point
// change, and parsing them again each time was much of the wait.
#pragma once

#include "IniFile.h"

#include <QString>
#include <memory>

// The file at `path` as last read, read anew when it changed on disk (its
// inode, size, or modification or status change time) or is missing. A holder
// keeps the file it got also after a change replaces it here.
std::shared_ptr<const TMemIniFile> KeptIniFile(const QString& path);
