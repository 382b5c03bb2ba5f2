#pragma once
// What the client counts on its own across a run of the game: the
// consecutive-battle series and the rewarded-ad cool-down, which outlives the
// run in the main box.

#include <cstdint>

namespace plat {
class Runtime;
}

namespace ov {

class GameBoxes;
class GatewayUi;

class PlaySession {
public:
    static constexpr int kConsecutiveRun = 60;
    static constexpr double kAdCoolDownMs = 600000;

    PlaySession(plat::Runtime& runtime, GameBoxes& boxes, GatewayUi& ui) : runtime_(runtime), boxes_(boxes), ui_(ui) {}
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Once at boot: the ad cool-down across runs and the listener that keeps it.
    void initialize();

    // Starts a series of kConsecutiveRun battles and turns auto attack on.
    void setConsecutiveBattle();
    void decreaseConsecutiveBattle() { --consecutiveBattleCount_; }
    void cancelConsecutiveBattle() { consecutiveBattleCount_ = 0; }
    int getConsecutiveBattleCount() const { return consecutiveBattleCount_; }
    int getMaxConsecutiveBattleCount() const { return kConsecutiveRun; }

    void setLastAdWatchTime();
    double getLastAdWatchTime() const { return lastAdWatchTime_; }
    int getFreeGiftTick() const { return 10; }

private:
    plat::Runtime& runtime_;
    GameBoxes& boxes_;
    GatewayUi& ui_;
    int consecutiveBattleCount_ = 0;
    double lastAdWatchTime_ = -kAdCoolDownMs;
    std::uint64_t systemListener_ = 0;
};

}  // namespace ov
