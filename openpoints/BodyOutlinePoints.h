// The kept points of the body pictures' outlines (see BodyOutline).
#pragma once

#include <QPointF>
#include <span>

// The outline of picture 1..4 (any other number: picture 4) as the points of
// one closed polygon, the first repeated at the end.
std::span<const QPointF> BodyOutlinePoints(int picture);
