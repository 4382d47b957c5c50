// A point's entry in DesDots.INI or DesDotsNames.INI: the body picture it
// lies on, its two marks in the picture's reference pixels and its colour.
#pragma once

#include <QColor>
#include <QString>

class TMemIniFile;

// The body pictures by the letter of an entry's `image`.
enum class BodyView { Back, Front, Side };

// "f" front, "s" side; "b" and every other letter the back picture.
BodyView BodyViewOf(const QString& image);

// One point's entry; what the section lacks takes its default.
struct PointEntry {
    QString image = QStringLiteral("b");
    int left1 = 0;
    int top1 = 0;
    int left2 = 0;
    int top2 = 0;
    QColor color = Qt::black;
};
PointEntry ReadPointEntry(const TMemIniFile& ini, const QString& section);
// A Windows colour value 0x00BBGGRR.
QColor WindowsColor(int value);
