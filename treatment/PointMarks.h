// Where an acupuncture point lies on the body pictures of the disease panel
// and the point locator: its entry of DesDots.INI or DesDotsNames.INI, the
// three pictures, and the two blinking marks with their shrinking rings.
#pragma once

#include "PointEntry.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class TShape;

// The size the marks' coordinates are given in: back 285, front 281, side 232 wide, all 556 high.
QSize BodyViewReferenceSize(BodyView view);
// The picture itself, drawn once in its reference size.
QPixmap BodyViewPicture(BodyView view);

// The two dots and the two rings of one view.
struct PointMarkShapes {
    TShape* dot1 = nullptr;
    TShape* dot2 = nullptr;
    TShape* ring1 = nullptr;
    TShape* ring2 = nullptr;
};
// The red dots (8 x 8) and rings (21 x 24 and 21 x 21, pen width 6) on `parent`, hidden.
PointMarkShapes MakePointMarkShapes(QWidget* parent);

// The top-left corner of a mark for reference point (x, y) on a picture
// shown in `bounds`: the point less `offset`, scaled, truncated.
QPoint PointMarkTopLeft(const QRect& bounds, BodyView view, int x, int y, int offset);

// Places the marks of `entry` on `picture`: dots at the point less
// `offset`, rings 7 pixels up and left of them with pen width 6, shown;
// both dots take the entry's colour.
void PlacePointMarks(const PointMarkShapes& marks, QLabel* picture, const PointEntry& entry, int offset);

// One tick of the blinking: the rings narrow and vanish, the dots blink and
// stay shown from the tenth tick. False when the timer is to stop.
bool BlinkPointMarks(const PointMarkShapes& marks, int& ticks);
