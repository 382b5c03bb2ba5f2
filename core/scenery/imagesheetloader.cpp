/*
 * Builds an animated sprite from a sheet and steers it for the actor image interface. load must
 * come first, since playback, frame and filter calls go straight to the sprite it makes. When a
 * sequence ends, the sprite's listener calls sequenceEnded, which hands the stored callback to a
 * short timer.
 */
#include "core/scenery/imagesheetloader.h"

#include "platform/runtime/runtime.h"

namespace ov {

void imagesheetloader::load(const ImageSheetOptions& options) {
    scale_ = options.scale;
    // Comes before the sprite, which is made from the sheet set up here.
    playscenebase::initialize(options.imageSheet, options.imageSheetLua);
    sprite_ = std::make_shared<plat::Sprite>(sheet(), options.sequence);
    if (options.blendMode) sprite_->setBlendMode(*options.blendMode);
    if (options.alpha) sprite_->setAlpha(*options.alpha);
    sprite_->setScale(scale_, scale_);
    wrap(sprite_, "imagesheetloader " + options.imageSheet);
    sprite_->addSpriteListener(scope(), [this](const plat::SpriteEvent& event) {
        if (event.phase == plat::SpritePhase::Ended) sequenceEnded();
    });
}

void imagesheetloader::setRandomFrame() {
    sprite_->setFrame(context().runtime().random().range(1, sprite_->numFrames()));
}

void imagesheetloader::setFuncOnEnd(std::function<void()> onEnd) {
    timers["onEndTimer"].cancel();
    onEnd_ = std::move(onEnd);
}

void imagesheetloader::sequenceEnded() {
    if (!onEnd_) return;
    // Taken out before the wait, so a looping sequence does not run it again at its next end.
    auto run = std::move(onEnd_);
    // A moved-from std::function may still hold a target, hence the explicit reset.
    onEnd_ = nullptr;
    timers["onEndTimer"] = context().app().performWithDelay(scope(), kEndDelayMs,
                                                            [run = std::move(run)](const plat::TimerEvent&) { run(); });
}

void imagesheetloader::setSequence(const ImageSequenceOptions& options) { sprite_->setSequence(options.name); }

void imagesheetloader::play() { sprite_->play(); }

void imagesheetloader::pause() { sprite_->pause(); }

void imagesheetloader::resume() { sprite_->play(); }

void imagesheetloader::stop() { sprite_->pause(); }

void imagesheetloader::setGrayScale(bool on) {
    if (on) sprite_->setFilter(plat::FilterKind::Grayscale, 1);
    else sprite_->clearFilter();
}

bool imagesheetloader::getIsPlaying() const { return sprite_->isPlaying(); }

void imagesheetloader::applyGrey(double level) {
    // Grey 0 to 255 becomes 0 to 1: 51 gives 0.2.
    const float g = static_cast<float>(level / 255);
    sprite_->setFillColor({g, g, g, 1});
}

void imagesheetloader::removeAll() {
    cancelEffects();
    onEnd_ = nullptr;
    // A second call finds no sprite and skips this.
    if (sprite_) sprite_->removeSelf();
    sprite_.reset();
    wrapped_.reset();
    obj_.reset();
}

}  // namespace ov
