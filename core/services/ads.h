#pragma once
// Rewarded videos. The network reports "init", "closed" and "failed"; the
// caller grants its reward on closed. One per run: the game context's.

#include <functional>
#include <string>

#include "platform/app/life_token.h"

namespace plat {
class AdService;
class Runtime;
}  // namespace plat

namespace ov {

class Ads {
public:
    explicit Ads(plat::Runtime& runtime) : runtime_(runtime) {}
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // Starts the network; what it reports reaches onAdEvent while this lives.
    void initialize();
    void showAd(std::function<void()> onClosed, std::function<void()> onFailed);
    // The network's listener.
    void onAdEvent(const std::string& phase);
    void reset();

private:
    plat::AdService* network() const;

    plat::Runtime& runtime_;
    std::function<void()> onClosed_, onFailed_;
    plat::LifeToken alive_;
};

}  // namespace ov
