/*
 * Lays out and paints a two-circle diagram of 24 values: the left side's twelve, then the right
 * side's. LayoutCircleDiagram maps a fixed 691 x 390 design frame onto the given size and turns
 * the values, mean and corridor into discs, spokes, profiles and label corners. PaintCircleDiagram
 * only draws that result. TPaintBox hands its painting to a stored function.
 */
#include "CircleDiagram.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double DesignWidth = 691;
constexpr double DesignHeight = 390;
constexpr double Radius = 115;
constexpr double Centre[2][2] = {{175, 195}, {495, 195}};

// The label corners of both circles in storage order (LU PC HT SI TH LI SP LV KI BL GB ST).
struct DesignPoint {
    double x, y;
};

// Corners lie about 125 to 130 units from their centre, outside the 115-unit circle, one per spoke
// direction, counter-clockwise from the right like the profile corners.
std::array<DesignPoint, 24> labelCorners() {
    const double c = 130 * std::cos(M_PI / 6);
    const double s = 130 * std::sin(M_PI / 3);
    return {{{300, 190}, {175 + c, 130}, {240, 195 - s}, {170, 65},  {110, 195 - s}, {175 - c, 130},
             {45, 195},  {175 - c, 260}, {110, 195 + s}, {175, 325}, {235, 190 + s}, {170 + c, 255},
             {615, 190}, {495 + c, 130}, {560, 195 - s}, {490, 65},  {430, 195 - s}, {495 - c, 130},
             {365, 190}, {495 - c, 260}, {430, 195 + s}, {495, 325}, {555, 190 + s}, {490 + c, 255}}};
}

} // namespace

CircleDiagramLayout LayoutCircleDiagram(const TTestValues& values, const MeanCorridor& mc, QSize size) {
    // One scale for both directions keeps the circles round; the drawing is
    // centred in the box along the direction it does not fill.
    const double s = std::min(size.width() / DesignWidth, size.height() / DesignHeight);
    // Example: a 1382 x 390 box gives s = 1 and ox = 345.5, so the 691-wide drawing sits centred
    // with equal side margins.
    const double ox = (size.width() - DesignWidth * s) / 2;
    const double oy = (size.height() - DesignHeight * s) / 2;
    const auto px = [s, ox](double x) { return static_cast<int>(std::trunc(ox + x * s)); };
    const auto py = [s, oy](double y) { return static_cast<int>(std::trunc(oy + y * s)); };

    CircleDiagramLayout layout;
    for (int side = 0; side < 2; ++side) {
        int largest = 0;
        for (int k = 0; k < MeridianCount; ++k)
            largest = std::max(largest, values[side * MeridianCount + k]);
        // A value maps to radius value * 115 / scale, so the largest lands 5 units inside the rim.
        // Example: largest 95 gives scale 100, and a value of 50 gives radius 57.5.
        layout.scale[side] = largest + 5;
    }
    const auto disc = [&](int side, double r, const QColor& color) {
        const double cx = Centre[side][0], cy = Centre[side][1];
        layout.discs.append({QRect(QPoint(px(cx - r), py(cy - r)), QPoint(px(cx + r), py(cy + r))), color});
    };
    const auto ring = [&](int side, int numerator) { return numerator * Radius / layout.scale[side]; };
    // Outermost first: red fills the circle, then yellow to mean + corridor, green to the mean and
    // blue to mean - corridor, each covering the middle of the one before.
    for (int side = 0; side < 2; ++side)
        disc(side, Radius, QColor(0xFF, 0x00, 0x00));
    for (int side = 0; side < 2; ++side)
        disc(side, ring(side, mc.mean + mc.corridor), QColor(0xFF, 0xFF, 0x00));
    for (int side = 0; side < 2; ++side)
        disc(side, ring(side, mc.mean), QColor(0x00, 0x80, 0x00));
    for (int side = 0; side < 2; ++side)
        disc(side, ring(side, mc.mean - mc.corridor), QColor(0x00, 0x00, 0xFF));

    for (int side = 0; side < 2; ++side) {
        const double cx = Centre[side][0], cy = Centre[side][1];
        for (int i = 0; i < 12; ++i) {
            // Angles step 30 degrees counter-clockwise from the right; y is subtracted because
            // screen y grows downward.
            const double a = i * M_PI / 6;
            layout.spokes.append(
                QLine(px(cx), py(cy), px(cx + Radius * std::cos(a)), py(cy - Radius * std::sin(a))));
        }
        for (int k = 0; k < MeridianCount; ++k) {
            const double a = k * M_PI / 6;
            // Corner k of a profile lies on spoke k, at the radius of that side's k-th value.
            const double r = ring(side, values[side * MeridianCount + k]);
            layout.profiles[side] << QPoint(px(cx + r * std::cos(a)), py(cy - r * std::sin(a)));
        }
    }
    const auto corners = labelCorners();
    for (int i = 0; i < 24; ++i)
        layout.labels[i] = QPoint(px(corners[i].x), py(corners[i].y));
    return layout;
}

void PaintCircleDiagram(QPainter& p, const CircleDiagramLayout& layout, const QStringList& labels) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The labels stand on white.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    // Labels are drawn before the discs, so a disc covers any label it overlaps; texts beyond the
    // list's end are skipped.
    for (int i = 0; i < 24 && i < labels.size(); ++i)
        p.drawText(QRect(layout.labels[i], QSize(60, p.fontMetrics().height())), Qt::AlignLeft | Qt::AlignTop,
                   labels[i]);
    p.setBackgroundMode(Qt::TransparentMode);
    for (const CircleDiagramLayout::Disc& d : layout.discs) {
        p.setBrush(d.color);
        p.drawEllipse(d.rect);
    }
    p.setPen(QPen(Qt::black, 1));
    for (const QLine& spoke : layout.spokes)
        p.drawLine(spoke);
    // Profiles are outlined two pixels wide with no fill, leaving the rings visible inside them.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    for (const QPolygon& profile : layout.profiles)
        p.drawPolygon(profile);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With no OnPaint set, the box draws nothing.
    if (OnPaint)
        OnPaint(p);
}
