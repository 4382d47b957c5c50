// The 120-point table Dots.INI next to the program.
#pragma once

#include <QString>

#include <array>

// One entry of the table.
struct tPoint {
    QString name;
    QString meridian;
    QString energy;
    QString comment;
    int value = 0;
    int cx = 1;
    int cy = 1;
    int col = 1;
    int row = 1;
    bool inyan = true;
    bool leftright = true;
    QString picture;
};

// The table read last; all defaults before any.
std::array<tPoint, 120>& Points();

// Fills Points() from the INI file `fileName`, sections "1" to "120"; a
// missing file, section or key gives the defaults of tPoint.
void LoadPoints(const QString& fileName);
