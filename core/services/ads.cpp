#include "core/services/ads.h"

#include "core/main.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ads.h"

namespace ov::ads {

namespace {
struct State {
    std::function<void()> onClosed, onFailed;
};
State& state() {
    static State s;
    return s;
}
// Without SHOW_AD the network is an empty stand-in.
plat::AdService* network() { return SHOW_AD ? plat::Runtime::current().services().ads : nullptr; }
}  // namespace

void initialize() {
    if (auto* n = network()) n->init(plat::Runtime::current().settings().text("ads.appKey"), onAdEvent);
}

void showAd(std::function<void()> onClosed, std::function<void()> onFailed) {
    State& s = state();
    s.onClosed = std::move(onClosed);
    s.onFailed = std::move(onFailed);
    if (plat::Runtime::current().device().isSimulator()) {
        onAdEvent("closed");
        return;
    }
    if (auto* n = network()) n->show("rewardedVideo");
}

void onAdEvent(const std::string& phase) {
    // Copies: a callback may ask for the next ad and replace them.
    auto callback = phase == "closed" ? state().onClosed : phase == "failed" ? state().onFailed : nullptr;
    if (callback) callback();
}

void reset() { state() = State(); }

}  // namespace ov::ads
