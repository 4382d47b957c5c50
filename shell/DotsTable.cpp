/*
 * Keeps one 120-point table for the whole program; LoadPoints rewrites every entry from an INI
 * file, one section per point.
 */
#include "DotsTable.h"

#include "IniFile.h"

std::array<tPoint, 120>& Points() {
    // A function-local static, built on the first call and shared by every caller.
    static std::array<tPoint, 120> points;
    return points;
}

void LoadPoints(const QString& fileName) {
    const TMemIniFile ini(fileName);
    // Section names count from 1: section "7" fills Points()[6].
    for (int n = 1; n <= static_cast<int>(Points().size()); ++n) {
        const QString section = QString::number(n);
        tPoint& p = Points()[n - 1];
        // value is not read from the file; each load sets it back to 0.
        p.value = 0;
        p.name = ini.ReadString(section, QStringLiteral("name"), QString());
        p.meridian = ini.ReadString(section, QStringLiteral("meridian"), QString());
        p.energy = ini.ReadString(section, QStringLiteral("energy"), QString());
        p.comment = ini.ReadString(section, QStringLiteral("comment"), QString());
        p.cx = ini.ReadInteger(section, QStringLiteral("cx"), 1);
        p.cy = ini.ReadInteger(section, QStringLiteral("cy"), 1);
        p.col = ini.ReadInteger(section, QStringLiteral("col"), 1);
        p.row = ini.ReadInteger(section, QStringLiteral("row"), 1);
        // Any non-zero number reads as true; a missing key gives 1, so true.
        p.inyan = ini.ReadInteger(section, QStringLiteral("inyan"), 1) != 0;
        p.leftright = ini.ReadInteger(section, QStringLiteral("leftright"), 1) != 0;
        p.picture = ini.ReadString(section, QStringLiteral("picture"), QString());
    }
}
