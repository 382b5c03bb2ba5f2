#pragma once
// 2D points, axis-aligned bounds and affine transforms for the display list.

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

struct Point {
    double x = 0, y = 0;
};

// Axis-aligned bounds; empty until something is added.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static Bounds of(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    void add(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(Point{b.xMin, b.yMin});
        add(Point{b.xMax, b.yMax});
    }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on screen (y points down).
    static Affine rotation(double degrees) {
        double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate, then rotate, then scale: how a node places its content.
    static Affine place(double x, double y, double degrees, double sx, double sy) {
        return translation(x, y) * rotation(degrees) * scaling(sx, sy);
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o) applies o first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    // A degenerate transform (a zero scale) inverts to all zeros: nothing maps back.
    Affine inverse() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Bounds applyToBounds(const Bounds& r) const {
        Bounds out;
        if (r.empty()) return out;
        out.add(apply({r.xMin, r.yMin}));
        out.add(apply({r.xMax, r.yMin}));
        out.add(apply({r.xMin, r.yMax}));
        out.add(apply({r.xMax, r.yMax}));
        return out;
    }
};

}  // namespace plat
