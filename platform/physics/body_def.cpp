/*
 * Turns a body definition into scaled corners and rejects shapes that cannot make a body. Box or
 * polygon, the corners are gathered first; one pass then checks that they are finite and finds
 * their extents, and the hull area is measured last, once the corners are known to be usable.
 */
#include "platform/physics/body_def.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/app/error.h"

namespace plat {

namespace {

// Narrower than this (in points) and the physics engine would fold the shape away.
constexpr double kMinExtent = 0.5;

// Twice the signed area of triangle o, a, b: positive for a turn one way, negative for the other,
// zero when the three lie on a line or two coincide.
double cross(const Point2& o, const Point2& a, const Point2& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// Area of the convex hull of the points (monotone chain).
double hullArea(const BodyOutline& outline) {
    std::array<Point2, kMaxBodyCorners> points{};
    // An outline holds at most kMaxBodyCorners; the bound says so to the optimizer too.
    const std::size_t n = std::min(outline.size(), points.size());
    std::copy(outline.begin(), outline.begin() + n, points.begin());
    // Pairs sort by x, then y; both chain passes rely on this order.
    std::sort(points.begin(), points.begin() + n);
    std::array<Point2, 2 * kMaxBodyCorners> hull{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Walks back from the second-last point; `lower` keeps the finished first chain from being
    // popped. It needs at least one point, which bodyOutline's corner count ensures.
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    double area = 0;
    // The second chain ends on the first point again, so the closing edge is counted. A 2 by 1 box
    // at the origin sums to 4, halved to 2.
    for (std::size_t i = 0; i + 1 < k; ++i) area += cross({0, 0}, hull[i], hull[i + 1]);
    return std::abs(area) / 2;
}

}  // namespace

BodyOutline bodyOutline(const BodyDef& def) {
    BodyOutline corners;
    if (def.polygon.empty()) {
        const double w = def.boxWidth * def.scale / 2, h = def.boxHeight * def.scale / 2;
        for (Point2 corner : {Point2{-w, -h}, Point2{w, -h}, Point2{w, h}, Point2{-w, h}}) corners.push(corner);
    } else {
        check(def.polygon.size() % 2 == 0, "a body shape needs x, y pairs");
        const std::size_t count = def.polygon.size() / 2;
        // Checked before the loop because push() has no bound of its own.
        check(count >= 3 && count <= kMaxBodyCorners, "a body shape needs 3 to 8 corners");
        for (std::size_t i = 0; i < def.polygon.size(); i += 2) {
            corners.push({def.polygon[i] * def.scale, def.polygon[i + 1] * def.scale});
        }
    }
    double minX = corners[0].first, maxX = minX, minY = corners[0].second, maxY = minY;
    for (const auto& [x, y] : corners) {
        check(std::isfinite(x) && std::isfinite(y), "a body shape corner is not a number");
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Extents alone would pass a diagonal sliver: (0,0), (10,10), (5,5.01) spans 10 both ways but
    // encloses only 0.05.
    check(maxX - minX >= kMinExtent && maxY - minY >= kMinExtent && hullArea(corners) >= kMinExtent * kMinExtent,
          "a body shape encloses no area");
    return corners;
}

}  // namespace plat
