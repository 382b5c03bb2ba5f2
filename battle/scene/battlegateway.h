#pragma once
// What the battle asks of the player-state gateway besides what the hero
// reads: the current hero, the report of a clear, the cut-scenes seen, the
// consecutive run and the busy overlay. The game uses the module_network
// adapter below; tests use a fake.

#include <functional>

#include "actors/heroes/herodata.h"
#include "actors/heroes/herodata_network.h"
#include "platform/app/owner.h"

namespace ov {

class ModuleNetwork;

class BattleGateway : public HeroData {
public:
    // The current hero's number (data.char.code).
    virtual int currentCharacter() = 0;
    // Reports a clear; the reply (an endGameResult) reaches the callback while
    // its owner lives.
    virtual void endGame(const plat::Owner& owner, const plat::Json& record,
                         std::function<void(const plat::Json&)> reply) = 0;
    virtual bool showedEvent(int directingId) = 0;
    virtual int consecutiveBattleCount() = 0;
    virtual void hideBusy() = 0;
};

class NetworkBattleGateway : public BattleGateway {
public:
    explicit NetworkBattleGateway(ModuleNetwork& network);

    plat::Json finalData(int charNo) override { return heroData_.finalData(charNo); }
    plat::Json equips(int charNo) override { return heroData_.equips(charNo); }
    plat::Json tableRows(const std::string& key) override { return heroData_.tableRows(key); }
    int language() override { return heroData_.language(); }
    int currentCharacter() override;
    void endGame(const plat::Owner& owner, const plat::Json& record,
                 std::function<void(const plat::Json&)> reply) override;
    bool showedEvent(int directingId) override;
    int consecutiveBattleCount() override;
    void hideBusy() override;

private:
    ModuleNetwork& network_;
    NetworkHeroData heroData_;
};

}  // namespace ov
