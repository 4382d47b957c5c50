// Whether the database file the engine of this process opened by a path is
// the file that was judged before: another file renamed over the path in
// between is opened by the engine as readily.
#pragma once

#include "FileIdentity.h"

#include <QString>

// True when the path names `judged` and no descriptor of this process that
// was opened through the path (as the kernel names it, also after the path
// was replaced) stands for another file.
bool HoldsOnlyJudgedFile(const QString& path, const FileIdentity& judged);
