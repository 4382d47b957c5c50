// The organ clock: twelve wedges of the meridians in their two-hour periods,
// clockwise from midnight at the top, each growing with the meridian's
// value, and reference circles at the mean and at 90 % and 110 % of it.
#pragma once

#include "AnalysisRatings.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <array>

class QPainter;

struct ClockWedge {
    int meridian;      // place in MeridianOrder
    const char* name;  // the name label's text
    const char* hours; // the hours label's text
    QPoint from;       // the wedge runs counterclockwise from this point of the
    QPoint to;         // picture's edge to this one
    QColor brush;
};
// In drawing order.
extern const std::array<ClockWedge, 12> ClockWedges;

constexpr int ClockSize = 400;

// The wedge's start and sweep in degrees, counterclockwise from three o'clock.
double WedgeStartAngle(const ClockWedge& wedge);
double WedgeSpanAngle(const ClockWedge& wedge);

// The value a meridian shows on the clock: the mean of its two values,
// truncated.
int ClockValue(const Meridian& meridian);

// The bounding square of a reference circle of radius `thousandths` / 1000
// about the centre, its sides truncated toward zero.
QRect ReferenceCircleRect(std::int64_t thousandths);

// Draws the clock on a picture of ClockSize x ClockSize.
void PaintOrganClock(QPainter& p, const MeridianCollection& m, Hundredths mean);
// The clock of an analysis without a test: the ring alone.
void PaintEmptyOrganClock(QPainter& p);
