#pragma once
// The sensor body of an actor image: made from a body record in a physics
// world, switched on and off a frame later (never inside a collision
// callback), and tagged with the collision type the listeners sort by.

#include <functional>
#include <string>
#include <vector>

#include "platform/display/node.h"

namespace plat {
class PhysicsWorld;
}

namespace ov {

class SpineLoader;

// A sensor body's record; shape corners x1, y1, x2, y2, ... around the origin.
struct BodyRecord {
    double density = 1, friction = 0.3, bounce = 0;
    std::vector<double> shape;
};

class ImageBody {
public:
    explicit ImageBody(SpineLoader& image) : image_(image) {}
    ImageBody(const ImageBody&) = delete;
    ImageBody& operator=(const ImageBody&) = delete;

    // Gives the image a sensor body in that world (null: physics is off, an error).
    void setPhysics(plat::PhysicsWorld* physics, const BodyRecord& record);
    void activeBody();
    void inActiveBody();
    void setCollisionType(const std::string& type);
    const std::string& cType() const { return cType_; }

private:
    void deferred(std::function<void(plat::DisplayObject&)> change);

    SpineLoader& image_;
    std::string cType_;
};

}  // namespace ov
