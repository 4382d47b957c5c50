// What a bench leaves to the end of the run: a started program's windows go
// while the application and its graphics stack are still whole. Qt's post
// routines run inside the application's destructor, too late for the
// browser's views.
#pragma once

#include <functional>

void BeforeApplicationEnds(std::function<void()> done);
