// Where the open points lie on the four body pictures: the fixed tables of
// the eightfold and the midday-midnight points and the rule that turns a
// point's reference coordinates into the marker's place on a scaled picture.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// A point on one picture (1..4 for Image1..Image4), in the picture's reference pixels.
struct MarkerSpot {
    int picture;
    int y;
    int x;
};

// One row of a marker table: its list entry and its spots on the right and the left side.
struct MarkerRow {
    QString entry;
    MarkerSpot right;
    MarkerSpot left;
};

// The eight eightfold rows in the order they are compared.
const QList<MarkerRow>& EightfoldMarkerTable();
// Two rows for each midday-midnight code in table order: the row of the first
// two tables, then the row of the last two.
const QList<MarkerRow>& MiddayMidnightMarkerTable();

// The size in which a picture's coordinates are given.
QSize MarkerReferenceSize(int picture);

// The marker's top-left corner for a spot on a picture shown with `bounds`.
QPoint MarkerTopLeft(const QRect& bounds, const MarkerSpot& spot);

// The spot of an eightfold entry (first match), or of a midday-midnight entry
// (last match); nothing when no row has that entry.
std::optional<MarkerSpot> EightfoldSpot(const QString& entry, bool rightSide);
std::optional<MarkerSpot> MiddayMidnightSpot(const QString& entry, bool rightSide);
