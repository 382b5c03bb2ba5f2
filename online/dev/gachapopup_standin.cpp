/*
 * Plays a timed reveal of object ids on a dark layer. run holds the back key and queues one timer
 * for each id plus a last one for finish, which hides the layer, releases the key and calls the
 * callback. The layer is built on first use and dropped by removeAll, so a later run builds it
 * anew.
 */
#include "online/dev/gachapopup_standin.h"

#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

void GachaPopupStandIn::initialize() {
    if (layer_) return;
    layer_ = std::make_shared<plat::Rect>(960, 640);
    layer_->setPosition(480, 320);
    layer_->setFillColor({0, 0, 0, 0.85f});
    layer_->setVisible(false);
    plat::Runtime::current().stage().insert(layer_);
}

void GachaPopupStandIn::run(const std::string& skinName, const plat::Json& objectIds, std::function<void()> onDone) {
    initialize();
    globals().holdBackButton = true;
    layer_->toFront();
    layer_->setVisible(true);
    skin_ = skinName;
    revealed_.clear();
    onDone_ = std::move(onDone);
    const int count = objectIds.is_array() ? static_cast<int>(objectIds.size()) : 0;
    // With three ids the reveals come at 2200, 4200 and 6200 ms and finish at 8200; with none, or
    // a value that is no array, finish comes at 2200.
    for (int i = 0; i < count; ++i) {
        std::string id = objectIds[static_cast<std::size_t>(i)].is_string()
                             ? objectIds[static_cast<std::size_t>(i)].get<std::string>()
                             : objectIds[static_cast<std::size_t>(i)].dump();
        timers_.add(plat::performWithDelay(2200 + 2000.0 * i, [this, id](const plat::TimerEvent&) { revealed_.push_back(id); }));
    }
    timers_.add(plat::performWithDelay(2200 + 2000.0 * count, [this](const plat::TimerEvent&) { finish(); }));
}

void GachaPopupStandIn::finish() {
    layer_->setVisible(false);
    globals().holdBackButton = false;
    // Emptied before the call, so a callback that starts another run does not have its new onDone_
    // wiped.
    if (auto done = std::exchange(onDone_, nullptr)) done();
}

void GachaPopupStandIn::off() {
    if (layer_) layer_->setVisible(false);
}

void GachaPopupStandIn::removeAll() {
    timers_.cancelAll();
    if (layer_) layer_->removeSelf();
    layer_.reset();
}

}  // namespace ov
