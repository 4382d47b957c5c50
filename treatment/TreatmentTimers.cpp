// The treatment's timers: colour and frequency programmes and blinking marks.
#include "MainUnit.h"

// The programmes and marks are not built yet: the timers never run and do nothing.
void TForm1::TaskTimerTimer(QObject*) {}
void TForm1::SendColorTimerTimer(QObject*) {}
void TForm1::FreqTaskTimerTimer(QObject*) {}
void TForm1::DeseaseTimerTimer(QObject*) {}
