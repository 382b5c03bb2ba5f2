#pragma once
// Rewarded videos. The network reports "init", "closed" and "failed"; the
// caller grants its reward on closed.

#include <functional>
#include <string>

namespace ov::ads {

void initialize();
void showAd(std::function<void()> onClosed, std::function<void()> onFailed);
// The network's listener.
void onAdEvent(const std::string& phase);
void reset();

}  // namespace ov::ads
