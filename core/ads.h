#pragma once
// Rewarded videos. The network reports "init", "closed" and "failed"; the
// caller grants its reward on closed.

#include <functional>
#include <string>

namespace ov::ads {

struct Network {
    // Starts the network with the application key; events go to onAdEvent.
    std::function<void(const std::string& appKey)> start;
    std::function<void(const std::string& kind)> show;
};
void setNetwork(Network network);

void initialize();
void showAd(std::function<void()> onClosed, std::function<void()> onFailed);
// The network's listener.
void onAdEvent(const std::string& phase);
void reset();

}  // namespace ov::ads
