// Where the program finds its own files and the user's, on Linux.
// <profile> is $HOME and <program> the folder of the running executable.
// Names are resolved case-insensitively against what exists, as on Windows,
// because the same file is spelt more than one way ("Options.ini" and
// "Options.INI"); Windows-style separators are accepted.
#pragma once

#include <QString>
#include <stdexcept>

class ProfileMissing : public std::runtime_error {
public:
    ProfileMissing() : std::runtime_error("HOME is not set: the program cannot find the user's folder") {}
};

// The signed-in user's home folder, without a trailing separator.
// Throws ProfileMissing when $HOME is unset or empty.
QString ProfileFolder();

// The folder of the running program with a trailing separator. The
// environment variable TAVIK_PROGRAM_DIR overrides it (tests, tools).
QString ProgramFolder();

// Joins `relative` (which may use "\" separators) onto `base` and resolves
// every component case-insensitively against the entries that exist. A
// component that matches nothing is kept as written, so the result is also
// the path to create. A trailing separator on `relative` is kept.
QString ResolvePath(const QString& base, const QString& relative);

// A shared library's file name (or pattern) in the platform's form:
// "device1.dll" becomes "device1.so", "*.dll" becomes "*.so".
QString LibraryFileName(const QString& windowsName);
