// A failure of the database said in plain words: one sentence for the user,
// the engine's own message for the developer on stderr.
#pragma once

#include <QString>
#include <exception>

// Whether the engine refused because another connection (another copy of
// the program) was changing the same row at the same moment.
bool IsLockConflict(const std::exception& failure);

// "<what failed>: <the reason in plain words>" in the current language;
// writes the engine's message to stderr.
QString DatabaseFailureText(const QString& whatFailed, const std::exception& failure);
