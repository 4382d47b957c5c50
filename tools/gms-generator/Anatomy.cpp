/*
 * Builds the body's meshes directly in the body frame from the Geometry primitives: lofted
 * elliptic sections for the torsos, Ellipsoid with an optional per-point deform for most organs,
 * and Tube (through Capsule or SmoothTube) for limbs, vessels and bowel. Each public function
 * assembles its parts with Mesh::Append, then Transformed, Aligned or Mirrored moves them.
 * Transformed also moves each vertex's inside point, so normals can still be turned outwards
 * afterwards. Left-side shapes are built at positive x, and the right side is made by negating x.
 * Vertebrae are placed along the curve given by SpinePoint.
 */
#include "Anatomy.h"

#include <algorithm>

namespace {

// One horizontal cross-section at height z: an ellipse with half-axes halfWidth along x and
// halfDepth along y, centred at (0, centreY).
struct Section {
    double z, halfWidth, halfDepth, centreY;
};

// A body surface through horizontal elliptic sections, closed at both ends.
Mesh Loft(const std::vector<Section>& sections, int steps = 4, int cols = 36) {
    // Splits the sections into four parallel lists smoothed with the same step count. SmoothValues
    // returns (n - 1) * steps + 1 values for n inputs, so the smoothed lists stay equal in length;
    // 19 sections at steps 4 give 73 samples.
    std::vector<double> z, a, b, y;
    for (const Section& s : sections) {
        z.push_back(s.z), a.push_back(s.halfWidth), b.push_back(s.halfDepth), y.push_back(s.centreY);
    }
    const std::vector<double> zs = SmoothValues(z, steps), as = SmoothValues(a, steps),
                              bs = SmoothValues(b, steps), ys = SmoothValues(y, steps);
    const int samples = static_cast<int>(zs.size());
    // Surface puts rings at u = r / rows for r = 1..rows - 1, so one extra row gives exactly one
    // ring per sample plus the two poles; with 73 samples rows is 74 and ring r uses sample r - 1.
    const int rows = samples + 1;
    const auto sample = [&](double u) {
        // The clamp keeps the pole parameters and the inside-point parameters near 0 and 1 within
        // the sample range.
        return std::clamp(static_cast<int>(std::lround(u * rows)) - 1, 0, samples - 1);
    };
    const auto point = [&](double u, double v) {
        const int i = sample(u);
        // The poles sit on the centre line just below the lowest section and just above the
        // highest, closing both ends.
        if (u <= 0)
            return V3{0, ys[0], zs[0] - 0.005};
        if (u >= 1)
            return V3{0, ys[samples - 1], zs[samples - 1] + 0.004};
        const double phi = 2 * M_PI * v;
        // Going round in v traces the ellipse of sample i, and centreY shifts each ring forwards
        // or backwards.
        return V3{as[i] * std::cos(phi), ys[i] + bs[i] * std::sin(phi), zs[i]};
    };
    const auto axis = [&](double u) {
        const int i = sample(u);
        // Every vertex of a ring gets that ring's ellipse centre as its inside point.
        return V3{0, ys[i], zs[i]};
    };
    return Surface(rows, cols, point, axis);
}

// Negating x turns a shape built on the body's left into its right-side copy; it also reverses the
// handedness, so the geometric winding of each triangle flips.
V3 Mirror(V3 p) {
    return {-p.x, p.y, p.z};
}

Mesh Mirrored(const Mesh& m) {
    return m.Transformed(Mirror);
}

// Turns a shape built around the z axis so that its z axis points along `dir`.
Mesh Aligned(const Mesh& m, V3 centre, V3 dir) {
    // Builds a right-handed orthonormal frame whose z is dir. The helper is the x axis unless dir
    // lies close to x, so the cross product never vanishes. Even for dir (0, 0, 1) the frame is x
    // = (0, -1, 0), y = (1, 0, 0), which turns the shape a quarter turn about z.
    const V3 zAxis = Normalized(dir);
    const V3 helper = std::fabs(zAxis.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0};
    const V3 xAxis = Normalized(Cross(helper, zAxis)), yAxis = Cross(zAxis, xAxis);
    return m.Transformed([&](V3 p) { return centre + xAxis * p.x + yAxis * p.y + zAxis * p.z; });
}

// A straight tube with five evenly spaced path points and a radius interpolated linearly from r0
// to r1. Tube rounds both ends, so the capsule reaches one end radius beyond each end point.
Mesh Capsule(V3 from, V3 to, double r0, double r1, int sides = 12) {
    std::vector<V3> path;
    std::vector<double> radii;
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        path.push_back(from + (to - from) * t);
        radii.push_back(r0 + (r1 - r0) * t);
    }
    return Tube(path, radii, sides);
}

// Points and radii are smoothed with the same steps, so Tube gets one radius per point; five
// points at steps 6 become 25 of each. flatten squeezes the cross-section along the tube's normal
// direction.
Mesh SmoothTube(const std::vector<V3>& points, const std::vector<double>& radii, int steps, int sides,
                double flatten = 1.0) {
    return Tube(SmoothPath(points, steps), SmoothValues(radii, steps), sides, flatten);
}

// Three small ellipsoids whose offsets and radii are all multiplied by scale: one on the midline
// in front (negative y) and one on each side at x = ±0.084 * scale.
Mesh Head(double z0, double y0, double scale) {
    Mesh m;
    m.Append(Ellipsoid({0, y0 - 0.098 * scale, z0 + 0.055 * scale}, V3{0.012, 0.02, 0.026} * scale, 8, 12));
    for (double side : {-1.0, 1.0})
        m.Append(Ellipsoid({side * 0.084 * scale, y0 + 0.012 * scale, z0 + 0.07 * scale},
                           V3{0.012, 0.024, 0.03} * scale, 8, 12));
    return m;
}

// Two capsules hang 0.4 down from x = ±spread. Each splays out by 0.01 and narrows to 78% of
// radius.
Mesh Thighs(double spread, double radius) {
    Mesh m;
    for (double side : {-1.0, 1.0})
        m.Append(Capsule({side * spread, 0.02, 0.0}, {side * (spread + 0.01), 0.01, -0.4}, radius,
                         radius * 0.78, 28));
    return m;
}

struct ArmShape {
    double shoulderX, shoulderZ, scale;
};

// Built for the body's left (positive x) and mirrored for the right. Only the sideways offsets and
// the radii follow scale, while the drops below shoulderZ do not, so a smaller scale gives a
// thinner arm of the same length.
Mesh Arm(const ArmShape& s, bool left) {
    const double k = s.scale;
    const double x = s.shoulderX;
    Mesh m = SmoothTube({{x, 0.02, s.shoulderZ},
                         {x + 0.03 * k, 0.025, s.shoulderZ - 0.115},
                         {x + 0.05 * k, 0.035, s.shoulderZ - 0.265},
                         {x + 0.057 * k, 0.01, s.shoulderZ - 0.395},
                         {x + 0.06 * k, -0.01, s.shoulderZ - 0.515}},
                        {0.052 * k, 0.042 * k, 0.033 * k, 0.03 * k, 0.022 * k}, 6, 18);
    // The hand centre is 0.585 below the shoulder, beyond the last arm point at 0.515.
    const double hx = x + 0.063 * k, hz = s.shoulderZ - 0.585;
    m.Append(Ellipsoid({hx, -0.015, hz}, V3{0.017, 0.04, 0.055} * k, 12, 18));
    // Four capsules side by side along y, 0.02 * k apart. Each is 0.1 - 0.01 * |f - 1.5| times k
    // long below the hand offset, so the outer two reach 0.085 * k and the inner two 0.095 * k.
    for (int f = 0; f < 4; ++f) {
        const double fy = -0.03 * k + f * 0.02 * k;
        m.Append(Capsule({hx, fy, hz - 0.04 * k},
                         {hx - 0.004, fy - 0.004, hz - (0.1 - 0.01 * std::abs(f - 1.5)) * k}, 0.008 * k,
                         0.007 * k, 8));
    }
    // One shorter capsule starts above the hand centre at the front edge (more negative y than any
    // of the four), pointing down and forwards.
    m.Append(Capsule({hx - 0.006, -0.045 * k, hz + 0.02 * k}, {hx - 0.012, -0.065 * k, hz - 0.03 * k},
                     0.009 * k, 0.008 * k, 8));
    return left ? m : Mirrored(m);
}

} // namespace

Mesh ManTorso() {
    // Rows are {z, halfWidth, halfDepth, centreY} from the bottom up. The width narrows to 0.055
    // between 0.74 and 0.78 and widens again above, so one loft runs from just below -0.07 to
    // about 0.994.
    Mesh m = Loft({{-0.07, 0.10, 0.07, 0.015},
                   {-0.05, 0.15, 0.095, 0.015},
                   {0.03, 0.18, 0.11, 0.02},
                   {0.12, 0.178, 0.105, 0.02},
                   {0.22, 0.158, 0.098, 0.012},
                   {0.30, 0.16, 0.105, 0.01},
                   {0.40, 0.175, 0.12, 0.01},
                   {0.50, 0.185, 0.13, 0.015},
                   {0.58, 0.195, 0.125, 0.02},
                   {0.635, 0.22, 0.11, 0.025},
                   {0.675, 0.20, 0.085, 0.03},
                   {0.705, 0.11, 0.065, 0.03},
                   {0.74, 0.055, 0.055, 0.025},
                   {0.78, 0.055, 0.06, 0.02},
                   {0.815, 0.072, 0.09, 0.012},
                   {0.86, 0.084, 0.104, 0.01},
                   {0.92, 0.083, 0.102, 0.01},
                   {0.965, 0.065, 0.08, 0.012},
                   {0.99, 0.03, 0.04, 0.015}});
    m.Append(Head(0.82, 0.01, 1.0));
    m.Append(Thighs(0.09, 0.085));
    return m;
}

Mesh WomanTorso() {
    // Same layout as ManTorso with its own sections, reaching z 1.045 against the man's 0.99.
    Mesh m = Loft({{-0.07, 0.11, 0.075, 0.02},
                   {-0.05, 0.16, 0.10, 0.02},
                   {0.03, 0.20, 0.115, 0.025},
                   {0.12, 0.19, 0.105, 0.02},
                   {0.24, 0.138, 0.09, 0.012},
                   {0.32, 0.145, 0.095, 0.012},
                   {0.42, 0.16, 0.11, 0.02},
                   {0.50, 0.17, 0.12, 0.03},
                   {0.58, 0.18, 0.115, 0.035},
                   {0.635, 0.195, 0.10, 0.035},
                   {0.675, 0.175, 0.08, 0.035},
                   {0.705, 0.10, 0.06, 0.035},
                   {0.76, 0.048, 0.05, 0.03},
                   {0.82, 0.05, 0.055, 0.025},
                   {0.86, 0.07, 0.09, 0.016},
                   {0.915, 0.08, 0.10, 0.016},
                   {0.975, 0.079, 0.098, 0.016},
                   {1.02, 0.062, 0.078, 0.016},
                   {1.045, 0.03, 0.04, 0.018}});
    m.Append(Head(0.862, 0.016, 0.97));
    // Two extra ellipsoids in front (y = -0.09) at z 0.49, one on either side of the midline.
    for (double side : {-1.0, 1.0})
        m.Append(Ellipsoid({side * 0.075, -0.09, 0.49}, {0.062, 0.055, 0.058}, 14, 20));
    m.Append(Thighs(0.1, 0.09));
    return m;
}

Mesh ManArms() {
    // Both arms come from the same shoulder data, and the second call mirrors it to negative x.
    Mesh m = Arm({0.205, 0.635, 1.0}, true);
    m.Append(Arm({0.205, 0.635, 1.0}, false));
    return m;
}

Mesh WomanArms() {
    // Narrower shoulders (0.185) and scale 0.9 thin the arms and pull them in without shortening
    // them.
    Mesh m = Arm({0.185, 0.635, 0.9}, true);
    m.Append(Arm({0.185, 0.635, 0.9}, false));
    return m;
}

Mesh Heart() {
    // An egg narrowing to the apex, which points down, left and forwards.
    Mesh m = Ellipsoid({0, 0, 0}, {0.05, 0.044, 0.064}, 18, 24, [](V3 p) {
        // Below the centre the width falls linearly to 45% at the lowest point: taper = 1 + 0.55 *
        // (-0.064) / 0.064 = 0.45.
        const double taper = p.z < 0 ? 1 + 0.55 * p.z / 0.064 : 1.0;
        return V3{p.x * taper, p.y * taper, p.z};
    });
    // The egg's local z is turned to (-0.45, 0.3, 0.85), so its narrow end points the opposite
    // way: towards +x (the body's left), -y (front) and down.
    m = Aligned(m, {0.022, -0.055, 0.485}, {-0.45, 0.3, 0.85});
    // The aorta arching over the heart, and the pulmonary trunk.
    m.Append(SmoothTube({{0.005, -0.05, 0.505},
                         {-0.002, -0.045, 0.532},
                         {0.004, -0.03, 0.542},
                         {0.014, -0.02, 0.532},
                         {0.018, -0.016, 0.5}},
                        {0.012, 0.012, 0.012, 0.011, 0.011}, 4, 14));
    // A short straight tube beside the arch, rising from z 0.5 to 0.54.
    m.Append(Capsule({0.03, -0.075, 0.5}, {0.036, -0.062, 0.54}, 0.011, 0.01));
    return m;
}

Mesh Lung(bool left) {
    // Tall and domed, flat towards the heart, with a notch for the heart on the left.
    Mesh m = Ellipsoid({0, 0, 0}, {0.06, 0.1, 0.135}, 22, 28, [left](V3 p) {
        // t runs from -1 at the base of the ellipsoid to 1 at its top.
        const double t = p.z / 0.135;
        // Widths shrink to half at the top (t = 1) but only to 90% at the base, giving a narrow
        // dome above and a broad base.
        const double top = t > 0 ? 1 - 0.5 * t * t : 1 - 0.1 * t * t;
        double x = p.x * top, y = p.y * top, z = p.z;
        // The side facing the midline is negative x for the left lung, which is placed at +x, and
        // positive x for the right lung; pulling it in to 55% flattens it.
        const bool medial = left ? x < 0 : x > 0;
        if (medial)
            x *= 0.55;
        // On the left only, the front lower part of that side is pulled in further, to 0.55 * 0.3
        // = 16.5% of its width.
        if (left && x < 0 && y < 0 && t < 0.3)
            x *= 0.3;
        // Points with t < -0.7 are raised by up to 0.25 * 0.135 ≈ 0.034 at the centre, so the
        // bottom pole goes from -0.135 to about -0.101. The lift falls to zero at the ellipse of
        // half-axes 0.06 and 0.1 (0.0036 = 0.06², 0.01 = 0.1²), which hollows the base upwards.
        if (t < -0.7)
            z += 0.25 * 0.135 * (1 - std::min(1.0, (x * x) / 0.0036 + (y * y) / 0.01));
        return V3{x, y, z};
    });
    // Moves the lung 0.096 to its own side, 0.02 back and up to z 0.525.
    return m.Transformed([left](V3 p) { return V3{p.x + (left ? 0.096 : -0.096), p.y + 0.02, p.z + 0.525}; });
}

Mesh Kidney(bool left) {
    // On the inner half (x < 0) the width is cut to 45% at z = 0 and recovers to about 80% at |z|
    // ≈ 0.022, where z² / 0.0005 = 1.
    Mesh m = Ellipsoid({0, 0, 0}, {0.028, 0.02, 0.055}, 16, 20, [](V3 p) {
        // The notch of the hilum on the inner side.
        const double notch = p.x < 0 ? 1 - 0.55 * std::exp(-(p.z * p.z) / 0.0005) : 1.0;
        return V3{p.x * notch, p.y, p.z};
    });
    m = m.Transformed([](V3 p) {
        // Tilts the kidney 15 degrees about y. A point at local (0, 0, 1) moves to (-sin a, 0, cos
        // a), so the top leans towards the midline once the kidney is placed at +x.
        const double a = 15 * M_PI / 180;
        return V3{p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a)};
    });
    // A thin tube leaves the notched side and runs down and forwards to 0.22 below the kidney
    // centre. It is added before the final move so that it moves with the kidney.
    m.Append(SmoothTube(
        {{-0.012, -0.002, 0.0}, {-0.03, -0.01, -0.05}, {-0.045, -0.03, -0.15}, {-0.05, -0.06, -0.22}},
        {0.004, 0.004, 0.004, 0.004}, 6, 8));
    m = m.Transformed([](V3 p) { return V3{p.x + 0.075, p.y + 0.075, p.z + 0.29}; }); // the left kidney
    // The right kidney is the mirrored left one, set 0.012 lower.
    return left ? m : Mirrored(m).Transformed([](V3 p) { return V3{p.x, p.y, p.z - 0.012}; });
}

Mesh Brain() {
    Mesh m;
    // Scales each local point by 1 plus up to ±0.045 from a product of three sines, a radial
    // ripple about the ellipsoid's own centre, since deform receives local coordinates.
    const auto folds = [](V3 p) {
        const double f = 1 + 0.045 * std::sin(160 * p.x + 1) * std::sin(120 * p.y) * std::sin(150 * p.z + 2);
        return p * f;
    };
    // Two halves 0.034 wide are centred 0.034 either side of the midline, so they meet at x = 0.
    for (double side : {-1.0, 1.0})
        m.Append(Ellipsoid({side * 0.034, 0.01, 0.908}, {0.034, 0.074, 0.056}, 28, 40, folds));
    // A smaller ellipsoid behind and below is rippled along z only. Below it, a tapering capsule
    // runs down to z 0.805.
    m.Append(Ellipsoid({0, 0.058, 0.858}, {0.048, 0.028, 0.022}, 16, 24,
                       [](V3 p) { return p * (1 + 0.05 * std::sin(900 * p.z)); }));
    m.Append(Capsule({0, 0.032, 0.875}, {0, 0.04, 0.805}, 0.013, 0.01));
    return m;
}

Mesh Liver() {
    return Ellipsoid({-0.065, -0.005, 0.415}, {0.115, 0.075, 0.058}, 20, 28, [](V3 p) {
        // s runs from -1 at the body's right end to 1 at its left. The z extent falls from 1.07
        // times at s = -1 to 0.43 at s = 1, and y from 1.05 to 0.65, so the right side is bulky
        // and the left a thin wedge. The lower half is then flattened to 60%.
        const double s = p.x / 0.115;
        double z = p.z * (0.75 - 0.32 * s);
        if (z < 0)
            z *= 0.6;
        return V3{p.x, p.y * (0.85 - 0.2 * s), z};
    });
}

Mesh Gallbladder() {
    Mesh m = Ellipsoid({0, 0, 0}, {0.012, 0.012, 0.026}, 12, 16, [](V3 p) {
        // The upper half narrows to half width at its top. Aligned then tips that end towards
        // (-0.2, 0.4, 1): up, back and to the body's right.
        const double t = p.z > 0 ? 1 - 0.5 * p.z / 0.026 : 1.0;
        return V3{p.x * t, p.y * t, p.z};
    });
    return Aligned(m, {-0.072, -0.06, 0.36}, {-0.2, 0.4, 1});
}

Mesh Pancreas() {
    // A tapering tube from the body's right to its left, rising slightly. flatten 0.7 squeezes its
    // section along the path normal, which starts as the up direction made perpendicular to the
    // path.
    return SmoothTube({{-0.035, -0.01, 0.37}, {0.0, 0.005, 0.382}, {0.05, 0.02, 0.392}, {0.1, 0.035, 0.405}},
                      {0.022, 0.016, 0.014, 0.01}, 8, 14, 0.7);
}

Mesh Stomach() {
    // A bent tube through eight points, narrow at both ends and widest (0.04) at the fourth point.
    // It runs from z 0.5 down to about 0.345 and back up.
    Mesh m = SmoothTube({{0.0, 0.03, 0.5},
                         {0.02, 0.0, 0.465},
                         {0.06, -0.005, 0.455},
                         {0.085, -0.028, 0.41},
                         {0.075, -0.042, 0.36},
                         {0.03, -0.05, 0.345},
                         {-0.01, -0.04, 0.36},
                         {-0.03, -0.02, 0.365}},
                        {0.009, 0.014, 0.038, 0.04, 0.034, 0.025, 0.013, 0.011}, 6, 22);
    return m;
}

Mesh SmallIntestine() {
    // Loops packed back and forth in the middle of the belly.
    std::vector<V3> points;
    // Seven rows 0.024 apart, from z 0.27 down to 0.126. Each row has seven points across x from
    // -0.075 to 0.075 and alternates direction, so each row ends where the next begins and the
    // path is one continuous zigzag.
    const int rows = 7;
    for (int r = 0; r < rows; ++r) {
        const double z = 0.27 - r * 0.024;
        const bool rightwards = r % 2 == 0;
        for (int k = 0; k <= 6; ++k) {
            const double t = k / 6.0;
            const double x = (rightwards ? -0.075 + 0.15 * t : 0.075 - 0.15 * t);
            // Two waves in y and one and a half in z per row, shifted by the row index so
            // neighbouring rows do not line up.
            const double y = -0.04 + 0.022 * std::sin(t * 2 * M_PI * 2 + r);
            points.push_back({x, y, z + 0.008 * std::sin(t * M_PI * 3 + r)});
        }
    }
    // The radius is constant; 49 points at 4 steps give 193 smoothed points.
    std::vector<double> radii(points.size(), 0.011);
    return SmoothTube(points, radii, 4, 12);
}

Mesh LargeIntestine() {
    // The control points run up the body's right at x -0.115, across near z 0.3, down the left,
    // and in to the midline, ending at z -0.02.
    const std::vector<V3> frame{{-0.115, -0.02, 0.11}, {-0.122, -0.02, 0.2}, {-0.115, -0.03, 0.305},
                                {-0.06, -0.06, 0.3},   {0.0, -0.07, 0.285},  {0.06, -0.06, 0.3},
                                {0.115, -0.02, 0.32},  {0.122, 0.0, 0.2},    {0.115, -0.01, 0.11},
                                {0.08, -0.03, 0.06},   {0.03, -0.02, 0.07},  {0.0, 0.03, 0.04},
                                {0.0, 0.04, -0.02}};
    std::vector<V3> path = SmoothPath(frame, 10);
    std::vector<double> radii;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // end is 1 except over the last 30 points, where it falls to 0 at the final point,
        // narrowing the base radius from 0.021 to 0.016. The sine adds ±13% bulges repeating about
        // every 7 points (2π / 0.9).
        const double end = std::min(1.0, (path.size() - 1 - i) / 30.0);
        radii.push_back((0.016 + 0.005 * end) * (1 + 0.13 * std::sin(i * 0.9)));
    }
    Mesh m = Tube(path, radii, 14);
    m.Append(Capsule({-0.11, -0.025, 0.1}, {-0.095, -0.035, 0.07}, 0.005, 0.004, 8)); // the appendix
    return m;
}

Mesh Bladder() {
    return Ellipsoid({0, -0.03, 0.035}, {0.029, 0.027, 0.021}, 14, 20);
}

namespace {

// The curve of the spine, from the top of the neck to the tip of the coccyx.
V3 SpinePoint(double z) {
    // Pairs of (z, y) in falling z, where y is how far back the spine sits at that height.
    static const std::vector<std::pair<double, double>> curve{
        {0.79, 0.05},  {0.74, 0.04},  {0.69, 0.05},  {0.6, 0.085}, {0.5, 0.095},  {0.4, 0.085},
        {0.32, 0.065}, {0.24, 0.055}, {0.16, 0.065}, {0.1, 0.085}, {0.04, 0.085}, {0.0, 0.065}};
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
        if (z <= curve[i].first && z >= curve[i + 1].first) {
            // t is the fraction of the way down the span, and s = t²(3 - 2t) eases it so the curve
            // has zero slope at each listed point. For z = 0.55: t = 0.5, s = 0.5 and y = 0.085 +
            // 0.01 * 0.5 = 0.09.
            const double t = (curve[i].first - z) / (curve[i].first - curve[i + 1].first);
            const double s = t * t * (3 - 2 * t);
            return {0, curve[i].second + (curve[i + 1].second - curve[i].second) * s, z};
        }
    // Outside the listed range y keeps the nearest end value: 0.05 above 0.79 and 0.065 below 0.
    return {0, z > 0.79 ? 0.05 : 0.065, z};
}

} // namespace

Mesh Vertebra(int number) {
    // 7 neck, 12 chest and 5 lumbar vertebrae, then the sacrum with the coccyx.
    double top = 0, height = 0, radius = 0;
    // The ranges stack without gaps. Seven neck pieces of 0.0195 go from 0.79 to 0.6535, twelve
    // chest pieces of 0.0255 reach 0.3475, five lumbar pieces of 0.041 reach 0.1425, and the last
    // piece fills down to 0. Radius grows downwards; for example, vertebra 19 has 0.0135 + 0.0004
    // * 11 = 0.0179.
    if (number <= 7)
        top = 0.79 - (number - 1) * 0.0195, height = 0.0195, radius = 0.011;
    else if (number <= 19)
        top = 0.6535 - (number - 8) * 0.0255, height = 0.0255, radius = 0.0135 + 0.0004 * (number - 8);
    else if (number <= 24)
        top = 0.3475 - (number - 20) * 0.041, height = 0.041, radius = 0.021 + 0.0008 * (number - 20);
    else
        top = 0.1425, height = 0.1425, radius = 0.024;
    Mesh m;
    if (number == 25) {
        // The width is full at the top (local z 0.055, t = 1) and falls to 0.45 at the bottom,
        // never below 0.25. The ellipsoid is then turned to lie along the curve between heights
        // 0.135 and 0.045.
        Mesh sacrum = Ellipsoid({0, 0, 0}, {0.045, 0.016, 0.055}, 14, 20, [](V3 p) {
            const double t = 1 - 0.55 * (0.5 - p.z / 0.11);
            return V3{p.x * std::max(0.25, t), p.y, p.z};
        });
        const V3 a = SpinePoint(0.135), b = SpinePoint(0.045);
        m.Append(Aligned(sacrum, (a + b) * 0.5, a - b));
        m.Append(
            SmoothTube({SpinePoint(0.04), SpinePoint(0.02), SpinePoint(0.003)}, {0.008, 0.006, 0.004}, 4, 8));
        return m;
    }
    // 18% of the height is taken off, half at each end, before Tube adds its rounded caps. A chest
    // vertebra of 0.0255 loses 0.00459.
    const double gap = height * 0.18;
    const V3 upper = SpinePoint(top - gap / 2), lower = SpinePoint(top - height + gap / 2);
    const V3 centre = (upper + lower) * 0.5;
    // The body, a short round block, and behind it the arch with its processes.
    m.Append(Tube({upper, centre, lower}, {radius, radius * 1.02, radius}, 16, 1.0));
    // Process sizes for the neck, the chest, and the lumbar range, in that order.
    const double reach = number <= 7 ? 0.02 : (number <= 19 ? 0.03 : 0.028);
    const double thick = number <= 7 ? 0.0035 : (number <= 19 ? 0.004 : 0.0065);
    // The arch starts behind the body (positive y is the back), at its radius plus 0.008.
    const V3 arch = centre + V3{0, radius + 0.008, 0};
    // A capsule pointing back, dipping 0.018 for chest vertebrae and 0.006 otherwise, tapering
    // from 1.4 * thick to thick.
    m.Append(Capsule(arch, arch + V3{0, reach, number <= 19 && number > 7 ? -0.018 : -0.006}, thick * 1.4,
                     thick, 8));
    const double side = radius + (number <= 7 ? 0.012 : 0.02);
    // A bar across x, slightly behind the arch, reaching side beyond the midline each way.
    m.Append(Capsule(arch + V3{-side, 0.004, 0}, arch + V3{side, 0.004, 0}, thick, thick, 8));
    return m;
}

Mesh Hand(bool left) {
    // A left hand held up, palm to the front, thumb outwards.
    Mesh m = Ellipsoid({0, 0, -0.15}, {0.3, 0.09, 0.33}, 18, 28);
    // Four finger tubes spread across x, the middle two longest. Each bends towards the front
    // (negative y) as it rises and spreads outward to x * 1.12.
    const double xs[4] = {-0.21, -0.07, 0.07, 0.21};
    const double lengths[4] = {0.62, 0.8, 0.86, 0.8};
    for (int f = 0; f < 4; ++f) {
        const double x = xs[f], l = lengths[f];
        m.Append(SmoothTube({{x, 0, 0.1},
                             {x * 1.05, -0.01, 0.1 + l * 0.45},
                             {x * 1.1, -0.04, 0.1 + l * 0.75},
                             {x * 1.12, -0.08, 0.1 + l * 0.92}},
                            {0.072, 0.066, 0.06, 0.055}, 5, 14));
    }
    // A tube from the lower palm out towards +x and forwards.
    m.Append(SmoothTube({{0.2, -0.03, -0.3}, {0.36, -0.07, -0.12}, {0.46, -0.11, 0.04}, {0.52, -0.14, 0.16}},
                        {0.09, 0.08, 0.07, 0.062}, 5, 14));
    // A wide capsule below the palm, 0.5 long, narrowing from 0.2 to 0.17.
    m.Append(Capsule({0, 0, -0.42}, {0, 0.01, -0.92}, 0.2, 0.17, 20));
    return left ? m : Mirrored(m);
}

Mesh Leg(bool left) {
    // A left leg standing, the foot to the front.
    Mesh m = SmoothTube({{0, 0, 0.78}, {0, 0, 0.45}, {0, 0, 0.1}, {0, 0.02, -0.35}, {0, 0.03, -0.72}},
                        {0.2, 0.17, 0.13, 0.115, 0.075}, 6, 24);
    // A small ellipsoid in front of the tube at z 0.1, the height of the middle control point.
    m.Append(Ellipsoid({0, -0.115, 0.1}, {0.075, 0.04, 0.08}, 12, 16));
    m.Append(Ellipsoid({0, -0.13, -0.86}, {0.1, 0.24, 0.07}, 16, 24, [](V3 p) {
        // The foot reaches 0.24 in front of its centre. Its front half (y < 0) thins in z to 85%
        // at the tip, and its back half is narrowed to 85% in x.
        const double t = p.y < 0 ? 1 + 0.15 * p.y / 0.24 : 1.0;
        return V3{p.x * (p.y < 0 ? 1.0 : 0.85), p.y, p.z * t};
    }));
    // A rounder ellipsoid just behind the foot centre.
    m.Append(Ellipsoid({0, 0.05, -0.82}, {0.08, 0.08, 0.09}, 12, 16));
    return left ? m : Mirrored(m);
}
