/*
 * Hands rewarded-video requests to a pluggable network and routes its events back to the callbacks
 * of the latest request. Both live in one static state, so setNetwork has to come before
 * initialize, which does nothing without a start function.
 */
#include "core/ads.h"

#include "core/main.h"
#include "platform/runtime/runtime.h"

namespace ov::ads {

namespace {
struct State {
    Network network;
    std::function<void()> onClosed, onFailed;
};
State& state() {
    static State s;
    return s;
}
bool showing() { return SHOW_AD && state().network.show; }
}  // namespace

void setNetwork(Network network) { state().network = std::move(network); }

void initialize() {
    if (!SHOW_AD || !state().network.start) return;
    state().network.start(plat::Runtime::current().settings().text("ads.appKey"));
}

void showAd(std::function<void()> onClosed, std::function<void()> onFailed) {
    State& s = state();
    s.onClosed = std::move(onClosed);
    s.onFailed = std::move(onFailed);
    if (plat::Runtime::current().device().isSimulator()) {
        // Runs onClosed before showAd returns, whatever SHOW_AD says and with no network needed.
        onAdEvent("closed");
        return;
    }
    if (showing()) s.network.show("rewardedVideo");
}

void onAdEvent(const std::string& phase) {
    // Copies: a callback may ask for the next ad and replace them.
    auto callback = phase == "closed" ? state().onClosed : phase == "failed" ? state().onFailed : nullptr;
    if (callback) callback();
}

void reset() {
    // Moved aside first, since the fresh State would wipe it: only the callbacks are dropped.
    Network keep = std::move(state().network);
    state() = State();
    state().network = std::move(keep);
}

}  // namespace ov::ads
