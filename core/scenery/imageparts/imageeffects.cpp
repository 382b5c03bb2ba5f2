/*
 * Changes an image's look over time through timers, filters and tweens. setColor feeds grey levels
 * step by step to the image's applyGrey, while the flash and the brightness tween put a Brightness
 * filter on the nodes it shows. Both of those first cancel the timer named alphaTimer, so a flash
 * still waiting to end cannot wipe the filter a later effect has set.
 */
#include "core/scenery/imageparts/imageeffects.h"

#include <vector>

#include "core/scenery/spineloader.h"
#include "platform/runtime/runtime.h"

namespace ov {

void ImageEffects::setColor(const ColorFade& fade) {
    // Part steps are cut off and a time below 50 ms does nothing: 255 to 105 over 500 ms gives 10
    // steps of -15, the first tick showing 240.
    const int steps = static_cast<int>(fade.time / kFadeStepMs);
    if (steps <= 0) return;
    const double delta = (fade.endColor - fade.startColor) / steps;
    auto level = std::make_shared<double>(fade.startColor);
    colorFades_.add(image_.context().app().performWithDelay(
        image_.scope(), kFadeStepMs,
        [this, level, delta](const plat::TimerEvent&) {
            *level += delta;
            image_.applyGrey(*level);
        },
        steps));
}

void ImageEffects::white(bool on, std::shared_ptr<plat::DisplayObject> target) {
    if (!target) target = image_.display_obj();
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

void ImageEffects::setWhite() {
    // A reference into the image's timer table, so the new timer takes the cancelled one's place.
    auto& flash = image_.namedTimers()["alphaTimer"];
    flash.cancel();
    white(true);
    flash = image_.context().app().performWithDelay(image_.scope(), kFlashMs, [this](const plat::TimerEvent&) {
        if (image_.display_obj()) white(false);
    });
}

void ImageEffects::transitionBrightness(double time, double intensity) {
    image_.namedTimers()["alphaTimer"].cancel();
    const auto& wrapped = image_.display_obj();
    std::vector<std::shared_ptr<plat::DisplayObject>> targets;
    if (auto* group = dynamic_cast<plat::Group*>(wrapped.get())) targets = group->children();
    else targets.push_back(wrapped);
    for (const auto& node : targets) {
        node->setFilter(plat::FilterKind::Brightness, 0);
        plat::TweenParams p;
        p.values[plat::TweenProperty::FilterIntensity] = intensity;
        p.time = time;
        image_.context().app().tweens().to(image_.scope(), node, std::move(p));
    }
}

}  // namespace ov
