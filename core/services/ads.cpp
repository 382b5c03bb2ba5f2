#include "core/services/ads.h"

#include "core/main.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ads.h"

namespace ov {

// Without SHOW_AD the network is an empty stand-in.
plat::AdService* Ads::network() const { return SHOW_AD ? runtime_.services().ads : nullptr; }

void Ads::initialize() {
    if (auto* n = network()) {
        n->init(runtime_.settings().text("ads.appKey"),
                alive_.guard([this](const std::string& phase) { onAdEvent(phase); }));
    }
}

void Ads::showAd(std::function<void()> onClosed, std::function<void()> onFailed) {
    onClosed_ = std::move(onClosed);
    onFailed_ = std::move(onFailed);
    if (runtime_.device().isSimulator()) {
        onAdEvent("closed");
        return;
    }
    if (auto* n = network()) n->show("rewardedVideo");
}

void Ads::onAdEvent(const std::string& phase) {
    // Copies: a callback may ask for the next ad and replace them.
    auto callback = phase == "closed" ? onClosed_ : phase == "failed" ? onFailed_ : nullptr;
    if (callback) callback();
}

void Ads::reset() {
    onClosed_ = nullptr;
    onFailed_ = nullptr;
}

}  // namespace ov
