#pragma once
// Hellhound: a bossSoldier whose stands end by turns in a growl and a charge,
// or in a growl that summons two to four minions 200 ms apart.

#include "actors/bosses/bosseffect.h"
#include "actors/bosses/bosssoldier.h"

namespace ov {

class Hellhound : public bossSoldier {
public:
    static constexpr double kWaitMs = 3000;
    static constexpr double kGrowlMs = 1000;
    static constexpr double kSpawnEveryMs = 200;
    static constexpr double kAfterSummonMs = 1000;
    static constexpr int kMinMinions = 2, kMaxMinions = 4;
    static constexpr int kMinGround = 450, kMaxGround = 510;

    using bossSoldier::bossSoldier;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void growl(bool showDust, bool showSummonEffect);
    void waitAndAttack() override;
    void die() override;
    void summon();
    void hideEffect();

    // 1: growl and charge, 2: summon.
    int currentPattern() const { return currentPattern_; }
    // Puts the hound at a pattern without its actions (a test's set-up).
    void setPattern(int pattern) { currentPattern_ = pattern; }
    const BossEffect& dust() const { return dust_; }
    const BossEffect& summonEff() const { return summonEff_; }

private:
    int currentPattern_ = 1;
    int summonEnemy1_ = 0;
    BossEffect dust_, summonEff_;
};

}  // namespace ov
