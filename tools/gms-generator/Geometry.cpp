/*
 * Implements the matrix helpers and the mesh builders. Ellipsoid and Tube both reduce to Surface,
 * which turns a point function of (u, v) and an axis function of u into a closed grid with a
 * vertex at each pole. SmoothPath and SmoothValues resample with the same Catmull-Rom spans, so
 * paths and values smoothed with equal steps stay index-aligned. Each vertex carries an inside
 * point, and Append and Transformed keep the two lists parallel.
 */
#include "Geometry.h"

// A row-by-column product. Under the M * v convention, (a * b).Apply(v) applies b first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

Mat4 Translation(double x, double y, double z) {
    Mat4 r;
    r.at(0, 3) = x, r.at(1, 3) = y, r.at(2, 3) = z;
    return r;
}

Mat4 Scaling(double x, double y, double z) {
    Mat4 r;
    r.at(0, 0) = x, r.at(1, 1) = y, r.at(2, 2) = z;
    return r;
}

// Rotates about the normalized axis by the axis-angle (Rodrigues) formula, counterclockwise when
// viewed from the axis tip. Rotation(90, 1, 0, 0) sends (0, 1, 0) to (0, 0, 1). A zero axis
// becomes (0, 0, 1) through Normalized.
Mat4 Rotation(double degrees, double x, double y, double z) {
    const V3 a = Normalized({x, y, z});
    const double t = degrees * M_PI / 180, c = std::cos(t), s = std::sin(t), k = 1 - c;
    Mat4 r;
    r.at(0, 0) = a.x * a.x * k + c, r.at(0, 1) = a.x * a.y * k - a.z * s,
            r.at(0, 2) = a.x * a.z * k + a.y * s;
    r.at(1, 0) = a.y * a.x * k + a.z * s, r.at(1, 1) = a.y * a.y * k + c,
            r.at(1, 2) = a.y * a.z * k - a.x * s;
    r.at(2, 0) = a.x * a.z * k - a.y * s, r.at(2, 1) = a.y * a.z * k + a.x * s,
            r.at(2, 2) = a.z * a.z * k + c;
    return r;
}

Mat4 Mat4::Inverse() const {
    // The 3x3 part by its adjugate, then the translation.
    const double a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2),
                 g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // The bottom row is taken as 0 0 0 1 and left at identity. A singular 3x3 part (det 0) divides
    // by zero.
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    r.at(0, 0) = (e * i - f * h) / det, r.at(0, 1) = (c * h - b * i) / det,
            r.at(0, 2) = (b * f - c * e) / det;
    r.at(1, 0) = (f * g - d * i) / det, r.at(1, 1) = (a * i - c * g) / det,
            r.at(1, 2) = (c * d - a * f) / det;
    r.at(2, 0) = (d * h - e * g) / det, r.at(2, 1) = (b * g - a * h) / det,
            r.at(2, 2) = (a * e - b * d) / det;
    const V3 t{at(0, 3), at(1, 3), at(2, 3)};
    // The inverse translation is -R⁻¹ t, using the 3x3 inverse just computed.
    for (int row = 0; row < 3; ++row)
        r.at(row, 3) = -(r.at(row, 0) * t.x + r.at(row, 1) * t.y + r.at(row, 2) * t.z);
    return r;
}

void Mesh::Append(const Mesh& other) {
    // The appended triangles are shifted by this mesh's vertex count so they still name the other
    // mesh's vertices. pos and inside are appended together and must stay equal in length.
    const int base = static_cast<int>(pos.size());
    pos.insert(pos.end(), other.pos.begin(), other.pos.end());
    inside.insert(inside.end(), other.inside.begin(), other.inside.end());
    for (const auto& t : other.tris)
        tris.push_back({t[0] + base, t[1] + base, t[2] + base});
}

Mesh Mesh::Transformed(const std::function<V3(V3)>& f) const {
    // f is applied to positions and inside points alike, so each inside point stays inside its
    // part after a move, mirror or deform; the triangles are kept as they are.
    Mesh r = *this;
    for (V3& p : r.pos)
        p = f(p);
    for (V3& p : r.inside)
        p = f(p);
    return r;
}

Mesh Surface(int rows, int cols, const std::function<V3(double, double)>& point,
             const std::function<V3(double)>& axis) {
    Mesh m;
    // Index 0 is the bottom pole, then rows - 1 rings of cols vertices at u = r / rows, then the
    // top pole. rows 16 and cols 24 give 2 + 15 * 24 = 362 vertices and 2 * 24 * 15 = 720
    // triangles.
    m.pos.push_back(point(0, 0));
    m.inside.push_back(axis(0.02));
    for (int r = 1; r < rows; ++r) {
        const double u = double(r) / rows;
        for (int c = 0; c < cols; ++c) {
            m.pos.push_back(point(u, double(c) / cols));
            m.inside.push_back(axis(u));
        }
    }
    m.pos.push_back(point(1, 0));
    m.inside.push_back(axis(0.98));
    const int top = static_cast<int>(m.pos.size()) - 1;
    // c % cols sends column cols back to 0, closing each ring across its seam.
    const auto at = [cols](int r, int c) { return 1 + (r - 1) * cols + (c % cols); };
    // A fan from the bottom pole to ring 1, two triangles per quad between consecutive rings, then
    // a fan from the last ring to the top pole, all in the same winding order.
    for (int c = 0; c < cols; ++c)
        m.tris.push_back({0, at(1, c + 1), at(1, c)});
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 0; c < cols; ++c) {
            m.tris.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1)});
            m.tris.push_back({at(r, c), at(r + 1, c + 1), at(r + 1, c)});
        }
    for (int c = 0; c < cols; ++c)
        m.tris.push_back({at(rows - 1, c), at(rows - 1, c + 1), top});
    return m;
}

Mesh Ellipsoid(V3 centre, V3 radii, int rows, int cols, const std::function<V3(V3)>& deform) {
    const auto point = [&](double u, double v) {
        // u = 0 gives theta 0 and z = -radii.z, so the grid starts at the bottom pole. deform
        // works on coordinates relative to centre, before the offset is added.
        const double theta = M_PI * u, phi = 2 * M_PI * v;
        V3 local{radii.x * std::sin(theta) * std::cos(phi), radii.y * std::sin(theta) * std::sin(phi),
                 -radii.z * std::cos(theta)};
        if (deform)
            local = deform(local);
        return centre + local;
    };
    const auto axis = [&](double u) {
        // The inside point lies on the local z axis at half the height of the matching ring and
        // goes through the same deform, so it follows the shape.
        V3 local{0, 0, -radii.z * std::cos(M_PI * u) * 0.5};
        if (deform)
            local = deform(local);
        return centre + local;
    };
    return Surface(rows, cols, point, axis);
}

Mesh Tube(const std::vector<V3>& path, const std::vector<double>& radii, int sides, double flatten) {
    const int n = static_cast<int>(path.size());
    std::vector<V3> tangents(n);
    // Central differences, one-sided at the ends. A single-point path gives a zero difference,
    // which Normalized turns into (0, 0, 1).
    for (int i = 0; i < n; ++i)
        tangents[i] = Normalized(path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)]);
    // Frames carried along the path, so the rings do not twist.
    std::vector<V3> normals(n), binormals(n);
    // The seed is kept away from the first tangent; (t × seed) × t is the part of the seed
    // perpendicular to t.
    V3 seed = std::fabs(tangents[0].z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0};
    normals[0] = Normalized(Cross(Cross(tangents[0], seed), tangents[0]));
    for (int i = 1; i < n; ++i) {
        // Each normal is the previous one with its component along the new tangent removed, so
        // consecutive rings turn as little as possible.
        const V3 projected = normals[i - 1] - tangents[i] * Dot(normals[i - 1], tangents[i]);
        normals[i] = Normalized(projected);
    }
    for (int i = 0; i < n; ++i)
        binormals[i] = Cross(tangents[i], normals[i]);

    // Rings: four at each end shrink to round the tube off.
    struct Ring {
        V3 centre;
        double radius;
        int frame;
    };
    std::vector<Ring> rings;
    const int capRings = 4;
    // Cap rings sit at a = 90° * k / 5. k = 4 gives 72°, set back 0.951 r with radius 0.309 r, and
    // k = 1 gives 18°, set back 0.309 r with radius 0.951 r: a quarter-circle profile that rounds
    // each end.
    for (int k = capRings; k >= 1; --k) {
        const double a = M_PI / 2 * k / (capRings + 1);
        rings.push_back({path[0] - tangents[0] * (radii[0] * std::sin(a)), radii[0] * std::cos(a), 0});
    }
    for (int i = 0; i < n; ++i)
        rings.push_back({path[i], radii[i], i});
    for (int k = 1; k <= capRings; ++k) {
        const double a = M_PI / 2 * k / (capRings + 1);
        rings.push_back({path[n - 1] + tangents[n - 1] * (radii[n - 1] * std::sin(a)),
                         radii[n - 1] * std::cos(a), n - 1});
    }
    // The n path rings plus eight cap rings.
    const int ringCount = static_cast<int>(rings.size());
    const auto point = [&](double u, double v) {
        // The poles sit one radius beyond each end along the tangent, the a = 90° point that
        // closes the rounding.
        if (u <= 0)
            return path[0] - tangents[0] * radii[0];
        if (u >= 1)
            return path[n - 1] + tangents[n - 1] * radii[n - 1];
        // Surface calls this with u = r / (ringCount + 1), so the index is r - 1: one ring per
        // grid row.
        const Ring& r = rings[static_cast<int>(std::lround(u * (ringCount + 1))) - 1];
        const double phi = 2 * M_PI * v;
        // flatten scales only the half-axis along the normal.
        return r.centre + normals[r.frame] * (r.radius * std::cos(phi) * flatten) +
               binormals[r.frame] * (r.radius * std::sin(phi));
    };
    const auto axis = [&](double u) {
        // Clamped because Surface samples the axis at 0.02 and 0.98 for the poles.
        const int i = std::clamp(static_cast<int>(std::lround(u * (ringCount + 1))) - 1, 0, ringCount - 1);
        return rings[i].centre;
    };
    // rows = ringCount + 1 gives exactly ringCount rings between the two poles.
    return Surface(ringCount + 1, sides, point, axis);
}

std::vector<V3> SmoothPath(const std::vector<V3>& p, int steps) {
    std::vector<V3> out;
    const int n = static_cast<int>(p.size());
    // Uniform Catmull-Rom over each span from p1 to p2. At the ends the missing neighbour is the
    // end point repeated.
    for (int i = 0; i + 1 < n; ++i) {
        const V3 p0 = p[std::max(i - 1, 0)], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, n - 1)];
        for (int s = 0; s < steps; ++s) {
            // t runs from 0 to (steps - 1) / steps, so each span adds steps points starting at its
            // own control point. n points give (n - 1) * steps + 1 results; for example, 13 points
            // at 10 steps give 121.
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5);
        }
    }
    // The last control point closes the path. The input must be non-empty, and a single point
    // comes back alone.
    out.push_back(p.back());
    return out;
}

// The values go through SmoothPath as x coordinates, giving the same count and spacing as a path
// smoothed with the same steps.
std::vector<double> SmoothValues(const std::vector<double>& v, int steps) {
    std::vector<V3> points;
    for (double x : v)
        points.push_back({x, 0, 0});
    std::vector<double> out;
    for (const V3& p : SmoothPath(points, steps))
        out.push_back(p.x);
    return out;
}
