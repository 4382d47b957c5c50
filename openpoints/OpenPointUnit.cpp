#include "OpenPointUnit.h"

#include "MainUnit.h"

// The open points are not built yet: nothing to compute or show.
void InitOpenPointClock() {}
void InitOpenPointMethods() {}
void ScaleBodyPictures() {}

void TForm1::PointGroupClick(QObject*) {}
void TForm1::OpenPointTimerTimer(QObject*) {}
