#pragma once
// Rewarded video ads. The network reports "init" once started, then "closed"
// or "failed" for each show. On the desktop a show answers "closed" after a
// short delay (a setting), so the game never waits.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/later.h"

namespace plat {

// phase: "init", "closed" or "failed"
using AdListener = std::function<void(const std::string& phase)>;

class AdService {
public:
    virtual ~AdService() = default;
    virtual void init(const std::string& applicationKey, AdListener listener) = 0;
    virtual void show(const std::string& kind) = 0;  // "rewardedVideo"
};

class DesktopAds : public AdService {
public:
    DesktopAds(App& app, double closeDelayMs) : later_(app), delayMs_(closeDelayMs) {}
    void init(const std::string& applicationKey, AdListener listener) override;
    void show(const std::string& kind) override;

private:
    void report(double ms, std::string phase);

    Later later_;
    double delayMs_;
    AdListener listener_;
};

class FakeAds : public AdService {
public:
    void init(const std::string& applicationKey, AdListener listener) override {
        calls.push_back("init " + applicationKey);
        listener_ = std::move(listener);
    }
    void show(const std::string& kind) override { calls.push_back("show " + kind); }
    // Delivers a phase to the listener now.
    void report(const std::string& phase) {
        if (listener_) listener_(phase);
    }

    std::vector<std::string> calls;

private:
    AdListener listener_;
};

}  // namespace plat
