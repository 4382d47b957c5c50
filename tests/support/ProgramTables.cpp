// Every test and bench that links the whole program gets the tables the main
// window calls into at its start, as the program's own start installs them,
// whichever way its cases build the window.
#include "ProgramTables.h"

namespace {

[[maybe_unused]] const bool Installed = (InstallProgramTables(), true);

} // namespace
