// The embedded Firebird engine finds ICU by trying library names version by
// version, from 4.19 up to the installed one: about 160 names, each looked for
// in a dozen system folders, at every start of the program. Its configuration
// cannot shorten that search. The program has already loaded the system's ICU
// (Qt uses it), so a dlopen of ours in the executable refuses the names of any
// other ICU version at once, and the engine's search ends at the loaded one.
// Every other name goes on to the system's dlopen unchanged.
#pragma once

#include <QByteArray>

// True for a plain ICU library name ("libicuuc.so.7", "libicui18n.so.419")
// whose version is not `loadedVersion` ("72"); false for any other name, and
// for every name while no ICU is loaded (an empty `loadedVersion`).
bool IsOtherIcuVersion(const char* name, const QByteArray& loadedVersion);

// The version in the file name of the ICU library this process has loaded
// ("72"), empty without one.
QByteArray LoadedIcuVersion();

// How many library names the program's dlopen refused so far.
int RefusedIcuNames();
