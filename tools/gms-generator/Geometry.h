// Vectors, matrices and triangle meshes for the mesh generator.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <vector>

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(V3 a) {
    return std::sqrt(Dot(a, a));
}
inline V3 Normalized(V3 a) {
    const double l = Length(a);
    return l > 0 ? a * (1 / l) : V3{0, 0, 1};
}

// A 4x4 matrix in the column order OpenGL composes: M * v.
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // row-major

    double& at(int r, int c) { return m[r * 4 + c]; }
    double at(int r, int c) const { return m[r * 4 + c]; }
    V3 Apply(V3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3),
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3),
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3)};
    }
    Mat4 Inverse() const; // of an affine matrix
};
Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 Translation(double x, double y, double z);
Mat4 Scaling(double x, double y, double z);
Mat4 Rotation(double degrees, double x, double y, double z);

// A triangle mesh; each vertex keeps a point inside its part, so normals can
// be turned outwards.
struct Mesh {
    std::vector<V3> pos;
    std::vector<V3> inside;
    std::vector<std::array<int, 3>> tris;

    void Append(const Mesh& other);
    Mesh Transformed(const std::function<V3(V3)>& f) const;
};

// A closed surface from a grid: rows 0..rows (the first and last collapse to
// poles), `cols` columns around. point(u, v) with u, v in [0, 1].
Mesh Surface(int rows, int cols, const std::function<V3(double u, double v)>& point,
             const std::function<V3(double u)>& axis);
Mesh Ellipsoid(V3 centre, V3 radii, int rows = 16, int cols = 24,
               const std::function<V3(V3 local)>& deform = nullptr);
// A tube along a path with a radius at each path point, its ends rounded.
Mesh Tube(const std::vector<V3>& path, const std::vector<double>& radii, int sides = 14,
          double flatten = 1.0);
// A smooth path through control points (Catmull-Rom), `steps` per span.
std::vector<V3> SmoothPath(const std::vector<V3>& points, int steps);
std::vector<double> SmoothValues(const std::vector<double>& values, int steps);
