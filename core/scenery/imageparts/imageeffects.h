#pragma once
// The colour effects of an actor image: a stepped grey fade, a short white
// flash, and a brightness tween. They run under the image's owner scope, so
// they end with the image.

#include <memory>

#include "platform/app/timer.h"
#include "platform/display/node.h"

namespace ov {

class SpineLoader;

// Grey levels 0-255 and a time in ms, a multiple of 50.
struct ColorFade {
    double startColor = 255, endColor = 255, time = 0;
};

class ImageEffects {
public:
    static constexpr double kWhiteIntensity = 0.6;
    static constexpr double kFlashMs = 100;
    static constexpr double kFadeStepMs = 50;

    explicit ImageEffects(SpineLoader& image) : image_(image) {}
    ImageEffects(const ImageEffects&) = delete;
    ImageEffects& operator=(const ImageEffects&) = delete;

    void setColor(const ColorFade& fade);
    void setWhite();
    // On: brightness on each direct child of the target (or the target
    // itself when it is no group); off: every filter removed.
    void white(bool on, std::shared_ptr<plat::DisplayObject> target = nullptr);
    void transitionBrightness(double time, double intensity);

    // The grey fades stop where they are (the flash runs on a named timer of
    // the image, which the image cancels with its others).
    void cancelFades() { colorFades_.cancelAll(); }

private:
    SpineLoader& image_;
    plat::TimerBag colorFades_;  // not named timers: battle pause and stop leave them running
};

}  // namespace ov
