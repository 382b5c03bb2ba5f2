#pragma once
// SpineLoader: the actor image wrapper, one interface whatever the art is.
// This class wraps a skeleton (Spine); imagesheetloader wraps an animated
// sprite. Besides the art a wrapper carries followers (display objects that
// move with it), a sensor body, the link to the position updater, and
// colour, flash, brightness and grey-scale effects.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/actorimage.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/positionupdater.h"
#include "core/scenery/spine.h"
#include "platform/app/tween.h"

namespace plat {
class PhysicsWorld;
}

namespace ov {

// Grey levels 0-255 and a time in ms, a multiple of 50.
struct ColorFade {
    double startColor = 255, endColor = 255, time = 0;
};

struct ImageSequenceOptions {
    std::string name;
    bool loop = false;
    std::optional<bool> flip;
    std::optional<double> playScale;
};

// A sensor body's record; shape corners x1, y1, x2, y2, ... around the origin.
struct BodyRecord {
    double density = 1, friction = 0.3, bounce = 0;
    std::vector<double> shape;
};

class SpineLoader : public playscenebase {
public:
    static constexpr double kWhiteIntensity = 0.6;
    static constexpr double kFlashMs = 100;
    static constexpr double kFadeStepMs = 50;

    ~SpineLoader() override;

    // The skeleton variant: `scale` overrides the one in the options.
    void load(double scale, SpineOptions spineOptions);

    plat::Point getPosition() const;
    void setPosition(std::optional<double> x, std::optional<double> y);
    void translate(double dx, double dy);
    void setMoveWith(const std::shared_ptr<plat::DisplayObject>& follower, bool moveY);
    void removeMoveWith(const plat::DisplayObject& follower);
    double getWidth() const;
    double getHeight() const;
    void setAlpha(double alpha);
    void hide() override;
    void show() override;
    void off() override;
    virtual std::shared_ptr<plat::DisplayObject> getObj() const { return wrapped_; }
    // A wrapper's display_obj is what it wraps: the skeleton's group, or the
    // sprite (not the empty group the base builds for a sheet image).
    std::shared_ptr<plat::DisplayObject> display_obj() const { return wrapped_; }
    plat::TweenHandle transitionTo(plat::TweenParams params);
    plat::TweenHandle transitionFrom(plat::TweenParams params);

    virtual void setSequence(const ImageSequenceOptions& options);
    virtual void play();
    // Skeleton: called at every completion until replaced or stopped.
    virtual void setFuncOnEnd(std::function<void()> onEnd);
    virtual bool getIsPlaying() const { return false; }
    virtual void setRandomFrame() {}
    void pause() override;
    void resume() override;
    void stop() override;
    virtual void setLook(const std::vector<std::string>& skinNames);
    virtual void setGrayScale(bool on);

    void setColor(const ColorFade& fade);
    void setWhite();
    // On: brightness on each direct child of the target (or the target
    // itself when it is no group); off: every filter removed.
    void white(bool on, std::shared_ptr<plat::DisplayObject> target = nullptr);
    void transitionBrightness(double time, double intensity);

    // Gives the image a sensor body in that world (null: physics is off, an error).
    void setPhysics(plat::PhysicsWorld* physics, const BodyRecord& record);
    void activeBody();
    void inActiveBody();
    void setCollisionType(const std::string& type);
    const std::string& cType() const { return cType_; }

    void addUpdater(double groundY, std::function<void()> onDown = {}, std::function<void()> onLeft = {});
    void removeUpdater();
    void setGroundLevel(double y);
    void setSpeedTo(double vx);
    void setVelocity(XVelocity vx, std::optional<double> vy = std::nullopt);
    double getBgVelocity() const;
    void setTrigger(double x, std::function<void()> onTrigger);
    void removeTrigger();
    void pauseUpdater();
    void resumeUpdater();

    void removeAll() override;

    const std::shared_ptr<ActorImage>& obj() const { return obj_; }
    Spine* spine() const { return spine_.get(); }
    double scale() const { return scale_; }

protected:
    // The fade's grey on the art.
    virtual void applyGrey(double level);
    void wrap(std::shared_ptr<plat::DisplayObject> node, const std::string& name);
    void cancelEffects();

    double scale_ = 1;
    std::shared_ptr<plat::DisplayObject> wrapped_;
    std::shared_ptr<ActorImage> obj_;

private:
    void deferred(std::function<void(SpineLoader&)> change);

    std::unique_ptr<Spine> spine_;
    plat::TimerBag colorFades_;  // cancelled on their own by cancelEffects
    std::string cType_;
};

}  // namespace ov
