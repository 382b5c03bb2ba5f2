#pragma once
// What the battle HUD and the hub bar ask of the player-state gateway: the
// current hero and its final stats, the text language, the reload of the
// player state, and the consecutive run. The game uses the module_network
// adapter below; tests use a fake.

#include <functional>

#include "platform/app/owner.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

class HudGateway {
public:
    virtual ~HudGateway() = default;
    // 1 Korean, 2 English.
    virtual int language() = 0;
    // The current hero's number (data.char.code).
    virtual int currentCharacter() = 0;
    // The hero's final stats (level, hp, mp, acc_level, exp, needExp, ...).
    virtual plat::Json finalData(int charNo) = 0;
    // Reloads the whole player state; `applied` runs once the reply is
    // applied, while its owner lives.
    virtual void getUser(const plat::Owner& owner, std::function<void()> applied) = 0;
    virtual void cancelConsecutiveBattle() = 0;
    // Battles still to start in the run (0 when no run is on), and a run's length.
    virtual int consecutiveBattleCount() = 0;
    virtual int maxConsecutiveBattleCount() = 0;
};

class NetworkHudGateway : public HudGateway {
public:
    explicit NetworkHudGateway(ModuleNetwork& network) : network_(network) {}

    int language() override;
    int currentCharacter() override;
    plat::Json finalData(int charNo) override;
    void getUser(const plat::Owner& owner, std::function<void()> applied) override;
    void cancelConsecutiveBattle() override;
    int consecutiveBattleCount() override;
    int maxConsecutiveBattleCount() override;

private:
    ModuleNetwork& network_;
};

}  // namespace ov
