/*
 * Gives an image a physics body, switches that body on and off, and sets its collision type.
 * Switching goes through a short timer in the image's scope, so it takes effect after the call has
 * returned.
 */
#include "core/scenery/imageparts/imagebody.h"

#include "core/scenery/spineloader.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ov {

void ImageBody::setPhysics(plat::PhysicsWorld* physics, const BodyRecord& record) {
    plat::check(physics != nullptr, "physics is not started");
    plat::BodyDef def;
    def.type = plat::BodyType::Dynamic;
    // A sensor reports contacts without pushing other bodies away.
    def.sensor = true;
    def.density = record.density;
    def.friction = record.friction;
    def.bounce = record.bounce;
    def.polygon = record.shape;  // a copy: the caller's record stays as it is
    // Scales the outline to the image's present size: at scale 0.5 a coordinate of 40 becomes 20.
    // A later change of scale is not followed here.
    for (double& v : def.polygon) v *= image_.scale();
    physics->addBody(image_.display_obj(), def);
}

void ImageBody::deferred(std::function<void(plat::DisplayObject&)> change) {
    image_.context().app().performWithDelay(image_.scope(), 1,
                                            [this, change = std::move(change)](const plat::TimerEvent&) {
                                                // The display object may be gone by the time the
                                                // timer fires.
                                                if (const auto& node = image_.display_obj()) change(*node);
                                            });
}

void ImageBody::activeBody() {
    deferred([](plat::DisplayObject& node) {
        // An image without a body has no link, and the call then does nothing.
        if (auto* body = node.bodyLink()) body->setBodyActive(true);
    });
}

void ImageBody::inActiveBody() {
    deferred([](plat::DisplayObject& node) {
        if (auto* body = node.bodyLink()) body->setBodyActive(false);
    });
}

void ImageBody::setCollisionType(const std::string& type) {
    cType_ = type;
    const auto& node = image_.display_obj();
    // Written before refilter, so the body is refiltered with the new type in place.
    node->props()["cType"] = type;
    // A pooled drop changes kind with every drop: its body must hear of it.
    if (auto* physics = image_.context().runtime().physics()) physics->refilter(*node);
}

}  // namespace ov
