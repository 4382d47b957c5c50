/*
 * Draws the organ clock on a ClockSize square. paintRing fills the background and outlines each
 * wedge at full radius. PaintOrganClock then fills each wedge out to ClockScale(mean) times the
 * meridian's ClockValue and adds three reference circles. Each wedge's angles come from its two
 * edge points through angleOf and are handed to QPainter in sixteenths of a degree.
 */
#include "OrganClock.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <numbers>

namespace {

const QColor Silver(192, 192, 192);
const QColor Green(0, 128, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor ReferenceYellow(230, 230, 0);
const QColor Lime(0, 255, 0);
constexpr int Centre = ClockSize / 2;

double angleOf(QPoint p) {
    // Screen y grows downwards; angles grow counterclockwise.
    const double degrees =
        std::atan2(double(Centre - p.y()), double(p.x() - Centre)) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

void drawWedge(QPainter& p, const ClockWedge& wedge, int radius) {
    const QRect square(Centre - radius, Centre - radius, 2 * radius, 2 * radius);
    // QPainter wants sixteenths of a degree, counterclockwise from three o'clock.
    p.drawPie(square, qRound(WedgeStartAngle(wedge) * 16), qRound(WedgeSpanAngle(wedge) * 16));
}

void paintRing(QPainter& p) {
    const QColor face = QApplication::palette().color(QPalette::Button);
    p.fillRect(0, 0, ClockSize, ClockSize, face);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    for (const ClockWedge& wedge : ClockWedges)
        drawWedge(p, wedge, Centre);
}

} // namespace

const std::array<ClockWedge, 12> ClockWedges{{
    {MeridianCollection::LV, "LV", "1 - 3", {300, 0}, {200, 0}, Green},
    {MeridianCollection::LU, "LU", "3 - 5", {400, 100}, {300, 0}, Silver},
    {MeridianCollection::LI, "LI", "5 - 7", {400, 200}, {400, 100}, Silver},
    {MeridianCollection::ST, "ST", "7 - 9", {400, 300}, {400, 200}, Yellow},
    {MeridianCollection::SP, "SP", "9 - 11", {300, 400}, {400, 300}, Yellow},
    {MeridianCollection::HT, "HT", "11 - 13", {200, 400}, {300, 400}, Red},
    {MeridianCollection::SI, "SI", "13 - 15", {100, 400}, {200, 400}, Red},
    {MeridianCollection::BL, "BL", "15 - 17", {0, 300}, {100, 400}, Blue},
    {MeridianCollection::KI, "KI", "17 - 19", {0, 200}, {0, 300}, Blue},
    {MeridianCollection::PC, "PC", "19 - 21", {0, 100}, {0, 200}, Red},
    {MeridianCollection::TH, "TH", "21 - 23", {100, 0}, {0, 100}, Red},
    {MeridianCollection::GB, "GB", "23 - 1", {200, 0}, {100, 0}, Green},
}};

double WedgeStartAngle(const ClockWedge& wedge) {
    return angleOf(wedge.from);
}

double WedgeSpanAngle(const ClockWedge& wedge) {
    const double span = angleOf(wedge.to) - angleOf(wedge.from);
    // ST runs from (400, 300) at about 333.43 degrees to (400, 200) at 0, a span of -333.43 that
    // wraps to 26.57.
    return span <= 0 ? span + 360 : span;
}

int ClockValue(const Meridian& meridian) {
    // Integer division truncates: 101 and 100 give 100.
    return (meridian.LeftValue + meridian.RightValue) / 2;
}

QRect ReferenceCircleRect(std::int64_t thousandths) {
    // Integer division truncates toward zero, as the sides are truncated.
    const auto low = static_cast<int>((Centre * 1000 - thousandths) / 1000);
    const auto high = static_cast<int>((Centre * 1000 + thousandths) / 1000);
    return QRect(low, low, high - low, high - low);
}

void PaintOrganClock(QPainter& p, const MeridianCollection& m, Hundredths mean) {
    paintRing(p);
    const int s = ClockScale(mean);
    for (const ClockWedge& wedge : ClockWedges) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(wedge.brush);
        drawWedge(p, wedge, s * ClockValue(m.Meridians[wedge.meridian]));
    }
    // n = mean x s; the circles at n, 0.9 n and 1.1 n, in thousandths.
    const std::int64_t n = mean * s * 10;
    p.setBrush(Qt::NoBrush);
    const struct {
        std::int64_t radius;
        QColor colour;
    } circles[] = {{n, ReferenceYellow}, {n * 9 / 10, Lime}, {n * 11 / 10, Lime}};
    for (const auto& c : circles) {
        p.setPen(QPen(c.colour, 2));
        p.drawEllipse(ReferenceCircleRect(c.radius));
    }
}

void PaintEmptyOrganClock(QPainter& p) {
    paintRing(p);
}
