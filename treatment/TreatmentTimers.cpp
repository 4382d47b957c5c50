// The treatment timer whose feature is not built yet.
#include "MainUnit.h"

// The marks are not built yet: the timer never runs and does nothing.
void TForm1::DeseaseTimerTimer(QObject*) {}
