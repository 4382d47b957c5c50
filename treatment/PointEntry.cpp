/*
 * Reads a point's section into a PointEntry, and maps the image letter and the stored colour value
 * to the types the pictures use.
 */
#include "PointEntry.h"

#include "IniFile.h"

BodyView BodyViewOf(const QString& image) {
    // The letters are compared exactly, so "F" gives the back picture.
    if (image == QLatin1String("f"))
        return BodyView::Front;
    if (image == QLatin1String("s"))
        return BodyView::Side;
    return BodyView::Back;
}

QColor WindowsColor(int value) {
    // Example: 0x0000FF is red (255, 0, 0) and 0xFF0000 is blue; the top byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

PointEntry ReadPointEntry(const TMemIniFile& ini, const QString& section) {
    PointEntry e;
    e.image = ini.ReadString(section, QStringLiteral("image"), QStringLiteral("b"));
    e.left1 = ini.ReadInteger(section, QStringLiteral("left1"), 0);
    e.top1 = ini.ReadInteger(section, QStringLiteral("top1"), 0);
    e.left2 = ini.ReadInteger(section, QStringLiteral("left2"), 0);
    e.top2 = ini.ReadInteger(section, QStringLiteral("top2"), 0);
    e.color = WindowsColor(ini.ReadInteger(section, QStringLiteral("Color"), 0));
    return e;
}
