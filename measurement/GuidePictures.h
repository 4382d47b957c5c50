// The pictures of the point guide: hands and feet from the sides the
// practitioner sees them, drawn at their reference sizes, in whose pixels
// Dots.INI gives the points' positions.
#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// hand1, hand3, hand5, hand6 and foot1 to foot6.
QStringList GuidePictureNames();
// The picture's reference size; empty for an unknown name.
QSize GuideReferenceSize(const QString& name);
// The outline of the hand or foot in reference pixels.
QPainterPath GuideOutline(const QString& name);
// The drawing at its reference size.
QPixmap GuidePicture(const QString& name);
