#pragma once
// The per-frame mover of walking scenes: registered objects fall under
// gravity onto their ground line, move horizontally with their velocity times
// a global speed factor, report landing and leaving at the left edge, and can
// fire a one-shot callback on reaching an x. Velocities are points per frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/inline_function.h"
#include "platform/app/listeners.h"
#include "platform/app/owner_scope.h"
#include "platform/display/node.h"

namespace plat {
class App;
}  // namespace plat

namespace ov {

// The fields the updater keeps on each registered object. They live on the
// object, so landing state survives taking it off and registering it again.
struct UpdaterFields {
    double xVelocity = 0;
    double yVelocity = 0;
    double gravity = 0.5;
    double curGroundLevel = 400;
    bool ifPause = false;
    bool isOnGround = false;
    std::optional<bool> wasOnGround;  // unset until the object's first frame
    std::function<void()> triggerFunc;
    bool triggered = false;
    std::optional<double> goingLeftTrigger;
    std::optional<double> goingRightTrigger;
};

// What an object offers to be moved (`updaterObj`).
class UpdaterObj {
public:
    virtual ~UpdaterObj() = default;
    // The moved display object; null once it is gone.
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void gotDown() {}
    // Called every frame while x is -300 or less.
    virtual void goneLeft() {}
    virtual std::string printedForm() const { return "updaterObj"; }
    // How the updater moves the object: its body's velocity in points per
    // second, or a direct step. Image wrappers take their followers along.
    virtual void moveByVelocity(plat::BodyLink& body, double vx, double vy) { body.setLinearVelocity(vx, vy); }
    virtual void moveBy(plat::DisplayObject& node, double dx, double dy) { node.translate(dx, dy); }

    UpdaterFields& updater() { return updater_; }
    const UpdaterFields& updater() const { return updater_; }

private:
    UpdaterFields updater_;
};

// The scrolling background's speed in points per frame (0 while paused).
class BackgroundSpeed {
public:
    virtual ~BackgroundSpeed() = default;
    virtual double getSpeed() const = 0;
};

// An x velocity argument: keep, a value, or minus the background's speed.
struct XVelocity {
    enum class Kind { Keep, Value, BgSpeed };
    Kind kind = Kind::Keep;
    double value = 0;
    static XVelocity keep() { return {}; }
    static XVelocity of(double v) { return {Kind::Value, v}; }
    static XVelocity bgSpeed() { return {Kind::BgSpeed, 0}; }
};

// One run has one (the context's `positionUpdater()`), which each walking
// scene initializes with its background and clears when it ends.
class PositionUpdater {
public:
    static constexpr double kLeftEdge = -300;
    static constexpr double kStunEdge = 300;

    // Runs its frame step and deferred changes on `app`, which outlives it.
    explicit PositionUpdater(plat::App& app) : app_(app) {}
    PositionUpdater(const PositionUpdater&) = delete;
    PositionUpdater& operator=(const PositionUpdater&) = delete;

    // The scene owns its background; the updater only reads its speed while it lives.
    void initialize(const std::shared_ptr<BackgroundSpeed>& background);
    void run();
    void stop();
    bool running() const { return frameListener_ != 0; }

    void addObj(const std::shared_ptr<UpdaterObj>& object);
    void removeObj(const std::shared_ptr<UpdaterObj>& object);
    std::size_t count() const { return objects_.size(); }

    void setGroundLevel(UpdaterObj& object, double y);
    void gotoGround(UpdaterObj& object);
    // Takes effect after a 1 ms timer (the next frame).
    void setVelocity(const std::shared_ptr<UpdaterObj>& object, XVelocity vx, std::optional<double> vy = std::nullopt);
    void setObjectSpeedTo(UpdaterObj& object, double vx) { object.updater().xVelocity = vx; }
    void addVelocity(UpdaterObj& object, std::optional<double> dvx, std::optional<double> dvy);
    void setGravity(UpdaterObj& object, double g) { object.updater().gravity = g; }
    double getBgVelocity() const;

    void pauseObj(const std::shared_ptr<UpdaterObj>& object);
    void resumeObj(const std::shared_ptr<UpdaterObj>& object);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    void setTrigger(UpdaterObj& object, double x, std::function<void()> onTrigger);
    void removeTrigger(UpdaterObj& object);

    void setSpeedBy(double k);
    void setSpeedNormal() { speed_ = savedSpeed_; }
    void lumoModeOn();
    void lumoModeOff();
    double speedFactor() const { return speed_; }

    void removeAll();

    // One pass over the registered objects (the frame step).
    void step();

private:
    using Change = plat::InlineFunction<void(UpdaterObj&), plat::kInlineCallbackBytes - 32>;
    void deferFor(const std::shared_ptr<UpdaterObj>& object, Change change);

    plat::App& app_;
    std::vector<std::weak_ptr<UpdaterObj>> objects_;
    std::weak_ptr<BackgroundSpeed> bg_;
    bool paused_ = false;
    double speed_ = 1;
    double savedSpeed_ = 1;
    std::optional<double> lumoBeforeSpeed_;
    plat::ListenerId frameListener_ = 0;
    plat::OwnerScope scope_;
};

}  // namespace ov
