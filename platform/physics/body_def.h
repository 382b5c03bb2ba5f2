#pragma once
// What a physics body is made from: its kind, its one shape (a convex polygon
// of up to 8 corners, or a box) in points around its display object's origin,
// scaled once when the body is made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plat {

enum class BodyType { Dynamic, Kinematic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    bool sensor = true;  // reports contacts, pushes nothing
    bool touchesAnything = true;  // false: never in contact (background tiles)
    double density = 1, friction = 0.3, bounce = 0;
    std::vector<double> polygon;  // x1, y1, x2, y2, ...; empty means a box
    double boxWidth = 0, boxHeight = 0;  // centred on the origin
    double scale = 1;
};

// Which bodies may touch: two do when each one's category shares a bit
// with the other's mask. The game's bits are those below kSolidBit; a body
// the world's filter says nothing about touches every body that touches anything.
struct ContactFilter {
    std::uint16_t category = 0xFFFF;
    std::uint16_t mask = 0xFFFF;
};

// Carried by every solid (non-sensor) body, so solids always push each other.
inline constexpr std::uint16_t kSolidBit = 0x8000;

using Point2 = std::pair<double, double>;

inline constexpr std::size_t kMaxBodyCorners = 8;

// A shape's corners, held inline: effects are given bodies with every strike.
class BodyOutline {
public:
    void push(Point2 corner) { corners_[count_++] = corner; }
    std::size_t size() const { return count_; }
    const Point2* begin() const { return corners_.data(); }
    const Point2* end() const { return corners_.data() + count_; }
    const Point2& operator[](std::size_t i) const { return corners_[i]; }

private:
    std::array<Point2, kMaxBodyCorners> corners_{};
    std::size_t count_ = 0;
};

// The corners of the shape, scaled, in points. Raises a ScriptError for a
// shape that cannot make a body: fewer than 3 or more than 8 corners, an odd
// coordinate count, or corners that enclose (next to) no area.
BodyOutline bodyOutline(const BodyDef& def);

}  // namespace plat
