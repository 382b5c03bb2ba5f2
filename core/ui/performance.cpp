/*
 * Draws a small bar with three figures and rewrites them from a repeating timer.
 * newPerformanceMeter must come first, as it makes the objects labelUpdater writes to and sets the
 * starting time. The timer and the optional per-frame listener share labelUpdater and previous_,
 * so each refresh measures the time since the last one, whichever of them caused it.
 */
#include "core/ui/performance.h"

#include <malloc.h>

#include <cmath>
#include <cstdio>

#include "platform/display/texture.h"
#include "platform/runtime/runtime.h"

namespace ov {

performance::Readings performance::platformReadings() {
    return {[] { return plat::TextureCache::shared().liveBytes(); },
            [] { return static_cast<std::size_t>(mallinfo2().uordblks); }};
}

performance::performance(plat::Runtime& runtime, Readings readings)
    : runtime_(runtime),
      readings_(std::move(readings)) {}

performance::~performance() {
    if (everyFrame_) runtime_.app().removeEnterFrame(everyFrame_);
    // The objects exist only if newPerformanceMeter ran. The text's tap listener captures this, so
    // the text should not stay on the stage after the meter.
    if (bg_) bg_->removeSelf();
    if (text_) text_->removeSelf();
}

void performance::newPerformanceMeter() {
    auto& stage = runtime_.stage();
    const double centreX = plat::Runtime::kContentWidth / 2;
    bg_ = std::make_shared<plat::Rect>(100, 20);
    bg_->setFillColor(plat::Color::rgb255(0, 0, 0));
    bg_->setAnchor(0.5, 0);
    bg_->setPosition(centreX, 25);
    stage.insert(bg_);

    plat::TextOptions options;
    options.text = "00 00.00 000";
    options.font = "Helvetica";
    options.fontSize = 14;
    text_ = std::make_shared<plat::Text>(options);
    text_->setFillColor(plat::Color::rgb255(255, 255, 255));
    text_->setAnchor(0.5, 0);
    text_->setPosition(centreX, 25);
    stage.insert(text_);
    text_->addTapListener([this](const plat::TapEvent&) {
        onTap();
        return true;
    });

    previous_ = runtime_.app().getTimer();
    runtime_.app().performWithDelay(
        scope_, 1000, [this](const plat::TimerEvent&) { labelUpdater(); }, 0);
}

void performance::labelUpdater() {
    double now = runtime_.app().getTimer();
    double elapsed = now - previous_;
    // A refresh 1000 ms after the last gives 60, and one 1250 ms after gives 48. With the
    // per-frame refresh on, the interval is a single frame, so 20 ms gives 3000. No elapsed time
    // gives 0 instead of a division by zero.
    long perRefresh = elapsed > 0 ? static_cast<long>(std::floor(60000 / elapsed)) : 0;
    // Cut to two decimals, not rounded: 12345678 bytes become 1234, then 12.34.
    double textureMb = std::floor(static_cast<double>(readings_.textureBytes()) * 0.0001) * 0.01;
    long heapKb = static_cast<long>(readings_.heapBytes() / 1024);
    char line[64];
    std::snprintf(line, sizeof line, "%ld %.2f %ld", perRefresh, textureMb, heapKb);
    text_->setText(line);
    // Raised on each refresh, background first, so later stage objects do not cover the meter and
    // the text stays over its bar.
    bg_->toFront();
    text_->toFront();
    previous_ = now;
}

void performance::onTap() {
    added_ = !added_;
    if (added_) {
        everyFrame_ = runtime_.app().addEnterFrame(scope_, [this](const plat::FrameEvent&) { labelUpdater(); });
        text_->setAlpha(1);
    } else {
        if (everyFrame_) runtime_.app().removeEnterFrame(everyFrame_);
        // Cleared so that the destructor does not remove the same listener again.
        everyFrame_ = 0;
        text_->setAlpha(0.01);
    }
}

}  // namespace ov
