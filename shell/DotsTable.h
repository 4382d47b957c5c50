// The 120-point table Dots.INI next to the program.
#pragma once

#include <QString>

class TForm1;

// Fills Form->Points from the INI file `fileName`, sections "1" to "120"; a
// missing file, section or key gives the defaults of TForm1::tPoint.
void LoadPoints(TForm1* Form, const QString& fileName);
