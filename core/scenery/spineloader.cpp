#include "core/scenery/spineloader.h"

#include <algorithm>

#include "core/console.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ov {

// ---- load ------------------------------------------------------------------------

SpineLoader::~SpineLoader() {
    if (plat::Runtime::installed()) cancelEffects();
}

void SpineLoader::wrap(std::shared_ptr<plat::DisplayObject> node, const std::string& name) {
    wrapped_ = std::move(node);
    obj_ = std::make_shared<ActorImage>(wrapped_, name);
    timers.clear();
}

void SpineLoader::load(double scale, SpineOptions spineOptions) {
    scale_ = scale;
    spineOptions.scale = scale;
    spine_ = std::make_unique<Spine>();
    spine_->initialize(std::move(spineOptions));
    setDisplayObj(spine_->display_obj());
    wrap(spine_->display_obj(), "SpineLoader " + spine_->options().jsonFile);
    // Draws the setup pose; nothing runs until the owner plays.
    spine_->play();
    spine_->stop();
}

// ---- placement -----------------------------------------------------------------

plat::Point SpineLoader::getPosition() const { return {wrapped_->x(), wrapped_->y()}; }

void SpineLoader::setPosition(std::optional<double> x, std::optional<double> y) {
    const double dx = x ? *x - wrapped_->x() : 0, dy = y ? *y - wrapped_->y() : 0;
    wrapped_->setPosition(x.value_or(wrapped_->x()), y.value_or(wrapped_->y()));
    obj_->moveFollowers(dx, dy);
}

void SpineLoader::translate(double dx, double dy) { obj_->moveBy(*wrapped_, dx, dy); }

void SpineLoader::setMoveWith(const std::shared_ptr<plat::DisplayObject>& follower, bool moveY) {
    obj_->addFollower(follower, moveY);
}

void SpineLoader::removeMoveWith(const plat::DisplayObject& follower) { obj_->removeFollower(follower); }

double SpineLoader::getWidth() const { return wrapped_->contentBounds().width(); }

double SpineLoader::getHeight() const { return wrapped_->contentBounds().height(); }

void SpineLoader::setAlpha(double alpha) { wrapped_->setAlpha(alpha); }

void SpineLoader::hide() { wrapped_->setVisible(false); }

void SpineLoader::show() { wrapped_->setVisible(true); }

void SpineLoader::off() { wrapped_->setVisible(false); }

plat::TweenHandle SpineLoader::transitionTo(plat::TweenParams params) {
    return plat::transition().to(scope(), wrapped_, std::move(params));
}

plat::TweenHandle SpineLoader::transitionFrom(plat::TweenParams params) {
    return plat::transition().from(scope(), wrapped_, std::move(params));
}

// ---- animation -----------------------------------------------------------------

void SpineLoader::setSequence(const ImageSequenceOptions& options) {
    spine_->setSequence(options.name, options.loop, options.flip);
    spine_->setPlayScale(options.playScale.value_or(1));
}

void SpineLoader::play() { spine_->play(); }

void SpineLoader::setFuncOnEnd(std::function<void()> onEnd) { spine_->setOnComplete(std::move(onEnd)); }

void SpineLoader::pause() { spine_->pause(); }

void SpineLoader::resume() { spine_->resume(); }

void SpineLoader::stop() { spine_->stop(); }

void SpineLoader::setLook(const std::vector<std::string>& skinNames) { spine_->setLook(skinNames); }

void SpineLoader::setGrayScale(bool on) { spine_->setGrayScale(on); }

// ---- effects -------------------------------------------------------------------

void SpineLoader::applyGrey(double level) {
    const float g = static_cast<float>(level / 255);
    spine_->setColor({g, g, g, 1});
}

void SpineLoader::setColor(const ColorFade& fade) {
    const int steps = static_cast<int>(fade.time / kFadeStepMs);
    if (steps <= 0) return;
    const double delta = (fade.endColor - fade.startColor) / steps;
    auto level = std::make_shared<double>(fade.startColor);
    // Not a named timer: battle pause and stop leave it running.
    colorFades_.add(plat::performWithDelay(
        scope(), kFadeStepMs,
        [this, level, delta](const plat::TimerEvent&) {
            *level += delta;
            applyGrey(*level);
        },
        steps));
}

void SpineLoader::white(bool on, std::shared_ptr<plat::DisplayObject> target) {
    if (!target) target = wrapped_;
    auto light = [on](plat::DisplayObject& node) {
        if (on) node.setFilter(plat::FilterKind::Brightness, kWhiteIntensity);
        else node.clearFilter();
    };
    if (auto* group = dynamic_cast<plat::Group*>(target.get())) {
        for (const auto& child : group->children()) light(*child);
    } else {
        light(*target);
    }
}

void SpineLoader::setWhite() {
    timers["alphaTimer"].cancel();
    white(true);
    timers["alphaTimer"] = plat::performWithDelay(scope(), kFlashMs, [this](const plat::TimerEvent&) {
        if (wrapped_) white(false);
    });
}

void SpineLoader::transitionBrightness(double time, double intensity) {
    timers["alphaTimer"].cancel();
    std::vector<std::shared_ptr<plat::DisplayObject>> targets;
    if (auto* group = dynamic_cast<plat::Group*>(wrapped_.get())) targets = group->children();
    else targets.push_back(wrapped_);
    for (const auto& node : targets) {
        node->setFilter(plat::FilterKind::Brightness, 0);
        plat::TweenParams p;
        p.values[plat::TweenProperty::FilterIntensity] = intensity;
        p.time = time;
        plat::transition().to(scope(), node, std::move(p));
    }
}

void SpineLoader::cancelEffects() {
    for (auto& [name, timer] : timers) timer.cancel();
    colorFades_.cancelAll();
}

// ---- body ----------------------------------------------------------------------

void SpineLoader::setPhysics(plat::PhysicsWorld* physics, const BodyRecord& record) {
    plat::check(physics != nullptr, "physics is not started");
    plat::BodyDef def;
    def.type = plat::BodyType::Dynamic;
    def.sensor = true;
    def.density = record.density;
    def.friction = record.friction;
    def.bounce = record.bounce;
    def.polygon = record.shape;  // a copy: the caller's record stays as it is
    for (double& v : def.polygon) v *= scale_;
    physics->addBody(wrapped_, def);
}

void SpineLoader::deferred(std::function<void(SpineLoader&)> change) {
    plat::performWithDelay(scope(), 1, [this, change = std::move(change)](const plat::TimerEvent&) {
        if (wrapped_) change(*this);
    });
}

void SpineLoader::activeBody() {
    deferred([](SpineLoader& self) {
        if (auto* body = self.wrapped_->bodyLink()) body->setBodyActive(true);
    });
}

void SpineLoader::inActiveBody() {
    deferred([](SpineLoader& self) {
        if (auto* body = self.wrapped_->bodyLink()) body->setBodyActive(false);
    });
}

void SpineLoader::setCollisionType(const std::string& type) {
    cType_ = type;
    wrapped_->props()["cType"] = type;
    // A pooled drop changes kind with every drop: its body must hear of it.
    if (plat::Runtime::installed()) {
        if (auto* physics = plat::Runtime::current().physics()) physics->refilter(*wrapped_);
    }
}

// ---- position updater ----------------------------------------------------------

void SpineLoader::addUpdater(double groundY, std::function<void()> onDown, std::function<void()> onLeft) {
    positionupdater().addObj(obj_);
    positionupdater().setGroundLevel(*obj_, groundY);
    obj_->setEdgeCallbacks(std::move(onDown), std::move(onLeft));
}

void SpineLoader::removeUpdater() { positionupdater().removeObj(obj_); }

void SpineLoader::setGroundLevel(double y) { positionupdater().setGroundLevel(*obj_, y); }

void SpineLoader::setSpeedTo(double vx) { positionupdater().setObjectSpeedTo(*obj_, vx); }

void SpineLoader::setVelocity(XVelocity vx, std::optional<double> vy) { positionupdater().setVelocity(obj_, vx, vy); }

double SpineLoader::getBgVelocity() const { return positionupdater().getBgVelocity(); }

void SpineLoader::setTrigger(double x, std::function<void()> onTrigger) {
    positionupdater().setTrigger(*obj_, x, std::move(onTrigger));
}

void SpineLoader::removeTrigger() { positionupdater().removeTrigger(*obj_); }

void SpineLoader::pauseUpdater() { positionupdater().pauseObj(obj_); }

void SpineLoader::resumeUpdater() { positionupdater().resumeObj(obj_); }

// ---- teardown ------------------------------------------------------------------

void SpineLoader::removeAll() {
    cancelEffects();
    consolePrint("removeAll " + (obj_ ? obj_->name() : std::string("SpineLoader")));
    if (spine_) spine_->removeAll();
    spine_.reset();
    obj_.reset();
    wrapped_.reset();
}

}  // namespace ov
