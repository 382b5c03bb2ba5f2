#pragma once
// What a physics body is made from: its kind, its one shape (a convex polygon
// of up to 8 corners, or a box) in points around its display object's origin,
// scaled once when the body is made.

#include <utility>
#include <vector>

namespace plat {

enum class BodyType { Dynamic, Kinematic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    bool sensor = true;           // reports contacts, pushes nothing
    bool touchesAnything = true;  // false: never in contact (background tiles)
    double density = 1, friction = 0.3, bounce = 0;
    std::vector<double> polygon;  // x1, y1, x2, y2, ...; empty means a box
    double boxWidth = 0, boxHeight = 0;  // centred on the origin
    double scale = 1;
};

using Point2 = std::pair<double, double>;

// The corners of the shape, scaled, in points. Raises a ScriptError for a
// shape that cannot make a body: fewer than 3 or more than 8 corners, an odd
// coordinate count, or corners that enclose (next to) no area.
std::vector<Point2> bodyOutline(const BodyDef& def);

}  // namespace plat
