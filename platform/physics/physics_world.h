#pragma once
// 2D physics for display objects: a zero-gravity world stepped by exactly
// 1/60 s in the physics step of every frame, with application-wide contact
// reports delivered after the step.
//
// A body lives in its display object's parent space (the object's own x, y;
// the parent group's transform is not applied), so bodies meet only when
// their groups sit at the same place, as the game's layer groups do. Moving
// the object directly moves its body; after a step the object follows its
// body. Rotation is not simulated. Bodies are made, removed and switched
// on or off at once, except while contact reports are being delivered: then
// those changes wait until the last report of the step has run.
//
// Which bodies may touch at all is the contact filter's to say: pairs it
// keeps apart are never made, so nobody pays for contacts nobody hears; a
// body that touches nothing is never even looked at for a pair.
// Bodies that stand still may sleep; moving one, giving it a velocity or
// switching it on wakes it.

#include <functional>
#include <memory>
#include <optional>

#include "platform/app/app.h"
#include "platform/display/node.h"
#include "platform/physics/body_def.h"

namespace plat {

enum class ContactPhase { Began, Ended };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Began;
    std::shared_ptr<DisplayObject> object1;
    std::shared_ptr<DisplayObject> object2;
    // "began" or "ended"
    const char* phaseName() const { return phase == ContactPhase::Began ? "began" : "ended"; }
};

class PhysicsWorld {
public:
    // Fixed so that the game's fastest movers (well under 128 points a frame)
    // stay inside the engine's limit of 2 metres per step.
    static constexpr double kPointsPerMetre = 64;
    static constexpr double kStepSeconds = 1.0 / 60;

    explicit PhysicsWorld(App& app);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Gives the object a body (its bodyLink() from then on); raises a
    // ScriptError for a bad shape or an object that already has one.
    void addBody(const std::shared_ptr<DisplayObject>& object, const BodyDef& def);
    // Takes the body away; an object without one is left alone. A body also
    // goes when its object is removed from the display or destroyed.
    void removeBody(DisplayObject& object);
    bool hasBody(const DisplayObject& object) const;
    std::size_t bodyCount() const;
    // How many bodies the engine's broad phase holds, the only ones it pairs:
    // a body that touches nothing, or is switched off, is not among them.
    std::size_t broadPhaseCount() const;

    ListenerId addContactListener(std::function<void(const ContactEvent&)> listener);
    bool removeContactListener(ListenerId id);

    // What each body may touch, read from its display object when the body
    // is made and by refilter(); nothing (the default, or a null filter)
    // lets it touch every body. Setting a filter asks it again for every body.
    using FilterOf = std::function<std::optional<ContactFilter>(const DisplayObject&)>;
    void setContactFilter(FilterOf filterOf);
    // The object's marks that the filter reads changed: its body, if it has
    // one, asks again.
    void refilter(const DisplayObject& object);

    // One step and its reports; the physics phase of each frame calls it.
    void step();

    class Body;
    class Impl;

private:
    std::unique_ptr<Impl> impl_;
    App& app_;
    ListenerId hook_ = 0;
};

}  // namespace plat
