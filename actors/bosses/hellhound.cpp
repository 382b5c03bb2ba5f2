/*
 * Extends the charging loop of the base with two patterns that take turns. The base's triggers
 * call waitAndAttack(), which is virtual, so each round passes through the choice made here. One
 * pattern growls and joins the base's goAttack(); the other summons minions and calls
 * waitAndAttack() itself, without a charge.
 */
#include "actors/bosses/hellhound.h"

#include "actors/bosses/summonminion.h"

namespace ov {

void Hellhound::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    bossSoldier::initialize(layerSetter, enemyRecord, skinEntry);
    currentPattern_ = 1;
    DELAYTIME = 2000;
    // goAttack() draws over the size of this list, so the third, half speed is drawn with no other
    // change.
    speeds = {moveSpeed(), 2 * moveSpeed(), moveSpeed() / 2};
    summonEnemy1_ = summonColumn(enemyRecord, "summonEnemy1");
    dust_ = makeBossEffect(*this, "dust", "enemy_back");
    summonEff_ = makeBossEffect(*this, "summonEff", "shadow");
}

void Hellhound::setInit(std::optional<double> line) {
    bossSoldier::setInit(line);
    // The pattern is set at creation only: a hound spawned again goes on where it left off.
    hideEffect();
}

void Hellhound::growl(bool showDust, bool showSummonEffect) {
    playAction("summon");
    const plat::Point at = image()->getPosition();
    if (showDust) dust_.showAt(at);
    if (showSummonEffect) summonEff_.showAt(at);
}

void Hellhound::waitAndAttack() {
    stopStand();
    startTimer("waitTimer", kWaitMs, [this] {
        if (currentPattern_ == 1) {
            growl(true, false);
            startTimer("attackTimer", kGrowlMs, [this] {
                goAttack();
                hideEffect();
            });
            // The turn passes as the growl begins, not after the charge.
            currentPattern_ = 2;
        } else {
            summon();
            currentPattern_ = 1;
        }
    });
}

void Hellhound::summon() {
    growl(true, true);
    const int n = services().random.range(kMinMinions, kMaxMinions);
    // Four minions take 4 * 200 = 800 ms, so the last one comes before waitTimer2 ends the
    // summoning at 1000 ms.
    startTimer(
        "spawnTimer", kSpawnEveryMs,
        [this] { summonMinion(*this, summonEnemy1_, services().random.range(kMinGround, kMaxGround)); }, n);
    startTimer("waitTimer2", kAfterSummonMs, [this] {
        hideEffect();
        waitAndAttack();
    });
}

void Hellhound::die() {
    bossSoldier::die();
    // Death can come in the middle of a growl, with the effects still on screen.
    hideEffect();
}

void Hellhound::hideEffect() {
    summonEff_.hide();
    dust_.hide();
}

}  // namespace ov
