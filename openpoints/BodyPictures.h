// The four body pictures of the open-points panel, drawn at run time in the
// size their marker coordinates are given in: Image1 the body seen from its
// left side, Image2 from behind, Image3 from the front, Image4 from its right
// side.
#pragma once

#include "OpenPointMarkers.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <utility>

// The parts of the figure, named by the figure's own right and left.
enum class BodyPart {
    Head,
    Trunk,
    RightArm,
    LeftArm,
    RightHand,
    LeftHand,
    RightLeg,
    LeftLeg,
    RightFoot,
    LeftFoot
};

// The figure's outline on picture 1..4, in the picture's reference pixels:
// the union of its parts, kept as points since uniting them is slow.
QPainterPath BodyOutline(int picture);
// The same outline united from the parts, as the kept points were made.
QPainterPath BodyOutlineOfParts(int picture);
// One part's outline on a picture, and the piece of it that the parts drawn
// over it leave in sight (on a side picture the near limbs hide the far ones).
QPainterPath BodyPartOutline(int picture, BodyPart part);
QPainterPath BodyPartShown(int picture, BodyPart part);

// The figure as one outlined shape (BodyOutline) on white, stretched from the
// picture's reference size to `size`.
QImage BodyFigure(int picture, QSize size);

// The picture: the figure alone, so the one marker of the chosen point is
// all that stands on it; made once.
QPixmap BodyPicture(int picture);

// The points the marker can be placed on in a picture, with their entries.
QList<std::pair<QString, MarkerSpot>> BodyPictureSpots(int picture);

// The centre of a marker placed at reference point (x, y): the marker's
// top-left corner lies on the point and it is 12 pixels wide.
QPointF MarkerCentre(int picture, int y, int x);
