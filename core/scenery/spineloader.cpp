/*
 * Puts a Spine behind the wrapper interface. load creates the Spine and wraps its node in an
 * ActorImage, which carries the followers; it must come first, because placement and animation
 * calls use these pointers without testing them. Placement works on the wrapped node, animation
 * calls go to the Spine, and removeAll releases all three, after which only a new load makes the
 * wrapper usable again.
 */
#include "core/scenery/spineloader.h"

#include "core/console.h"
#include "platform/runtime/runtime.h"

namespace ov {

// ---- load ------------------------------------------------------------------------

SpineLoader::~SpineLoader() { cancelEffects(); }

void SpineLoader::wrap(std::shared_ptr<plat::DisplayObject> node, const std::string& name) {
    wrapped_ = std::move(node);
    obj_ = std::make_shared<ActorImage>(wrapped_, name);
    timers.clear();
}

void SpineLoader::load(double scale, SpineOptions spineOptions) {
    scale_ = scale;
    spineOptions.scale = scale;
    spine_ = std::make_unique<Spine>(context());
    spine_->initialize(std::move(spineOptions));
    setDisplayObj(spine_->display_obj());
    // The name is read back from the Spine because spineOptions has been moved from.
    wrap(spine_->display_obj(), "SpineLoader " + spine_->options().jsonFile);
    // Draws the setup pose; nothing runs until the owner plays.
    spine_->play();
    // Stopping at once cancels the timer that play() just created and leaves the pose standing.
    spine_->stop();
}

// ---- placement -----------------------------------------------------------------

plat::Point SpineLoader::getPosition() const { return {wrapped_->x(), wrapped_->y()}; }

void SpineLoader::setPosition(std::optional<double> x, std::optional<double> y) {
    // The offsets are taken before the node moves; afterwards they would be 0 and the followers
    // would stay behind. Moving from x 100 to 130 with no y gives the followers 30 and 0.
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
    return context().app().tweens().to(scope(), wrapped_, std::move(params));
}

plat::TweenHandle SpineLoader::transitionFrom(plat::TweenParams params) {
    return context().app().tweens().from(scope(), wrapped_, std::move(params));
}

// ---- animation -----------------------------------------------------------------

void SpineLoader::setSequence(const ImageSequenceOptions& options) {
    spine_->setSequence(options.name, options.loop, options.flip);
    // An absent play scale resets to 1, so the previous sequence's speed does not carry over.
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
    // Maps 0 to 255 onto 0 to 1, so 255 gives the tint 1 and 51 gives 0.2.
    const float g = static_cast<float>(level / 255);
    spine_->setColor({g, g, g, 1});
}

void SpineLoader::cancelEffects() {
    for (auto& [name, timer] : timers) timer.cancel();
    effects_.cancelFades();
}

// ---- teardown ------------------------------------------------------------------

void SpineLoader::removeAll() {
    // Timers and fades end first, while the art they may act on still exists. The log line reads
    // the name before obj_ is released, and the null tests let a second call, or one before load,
    // pass through.
    cancelEffects();
    consolePrint("removeAll " + (obj_ ? obj_->name() : std::string("SpineLoader")));
    // Takes the node off the display before the Spine is destroyed; resetting the pointers alone
    // would not ask for that.
    if (spine_) spine_->removeAll();
    spine_.reset();
    obj_.reset();
    wrapped_.reset();
}

}  // namespace ov
