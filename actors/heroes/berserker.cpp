/*
 * Adds three special rules to a melee hero: a skill that holds a pose until its effect ends, a
 * one-time heal on a later hit, and a first death that becomes a berserk state. The rules work
 * through two flags and the hero state, which skill, run, attacked and die read or change. The
 * effect's end must be reported through effectEnded, or the hero stays in the held pose.
 */
#include "actors/heroes/berserker.h"

#include "actors/heroes/heroactionrows.h"

namespace ov {

Berserker::Berserker(ActorServices& services, HeroServices& hero)
    : meleeCharacterClass(services, hero, loadHeroTable(hero.runtime.device().resourceDirectory(), kCharNo)) {}

void Berserker::setInit(std::optional<int> stageId) {
    PlayerCharacter::setInit(stageId);
    setAtkTableSet(heroActionRows(heroServices().tables, heroServices().runtime.device().resourceDirectory(),
                                  initTable().characterId, true));
    maxJumpAble_ = kMaxJumpAble;
    // Re-arms the berserk rescue each time the hero is set up.
    isBerserk_ = false;
    autoAttackDelay_ = kAutoAttackDelay;
}

bool Berserker::skill(int n) {
    // Cleared before the base decides, so even a refused skill drops a waiting life-steal.
    vampire_ = false;
    if (!meleeCharacterClass::skill(n)) return false;
    const std::string number = std::to_string(n);
    playSound("skill" + number);
    // Read before setState replaces it: skill 2 puts the hero back to jump or run, and effectEnded
    // later uses that to choose between falling and running.
    const HeroState before = state();
    setState(skillState(n));
    nodes_.attackEffectPool->showAttackEffect("skill" + number);
    if (n == 3) vampire_ = true;
    if (n == 2) {
        // Hangs in a looping pose until the hand has struck (effectEnded).
        setEndCallback([this] {
            clearEndCallback();
            playPose("hyper2");
        });
        setState(before == HeroState::jump ? HeroState::jump : HeroState::run);
    }
    return true;
}

// Acts only while the hero is still in run or jump; if another state has taken over since, it is
// left alone.
void Berserker::effectEnded(const std::string& aniName) {
    if (aniName != "skill2") return;
    if (state() == HeroState::run) {
        run();
    } else if (state() == HeroState::jump) {
        fall();
    }
}

// The heal is a share of maximum HP, not of the damage dealt: with maxHp 1000 it gives 200.
// Clearing the flag limits it to one hit.
void Berserker::attacked(const combatResult& result) {
    PlayerCharacter::attacked(result);
    if (!vampire_) return;
    hudFeed().increaseHp(stats().maxHp * kLifeSteal);
    showHpIncreaseIcon();
    vampire_ = false;
}

void Berserker::run() {
    PlayerCharacter::run();
    vampire_ = false;
}

// Only the berserk skill has a condition here; other numbers give nothing.
std::optional<conditionInfo> Berserker::getConditionInfo(int skillNumber) {
    if (skillNumber != kBerserkSkill) return std::nullopt;
    conditionInfo info;
    info.hpIncrease = charSkillNum1_;
    info.criticalRateUp = 5;
    info.attackUp = charSkillNum2_;
    return info;
}

int Berserker::hyper() {
    const int levelNow = hudFeed().hyperLevelNow();
    // Set before the base call so the duration is in place when the hyper starts: 1700 ms at level
    // 3, otherwise 900 ms.
    hyperTime_ = levelNow == 3 ? kFullHyperMs : kHyperMs;
    const int started = PlayerCharacter::hyper();
    if (started == 0) return 0;
    vampire_ = false;
    startTimer("hyperAniTimer", 0, [this] {
        playPose("hyper1");
        setEndCallback([this] {
            clearEndCallback();
            playPose("hyper2");
        });
    });
    return started;
}

// The first call starts berserk and returns without the base death; the next one, with the flag
// set, is final.
void Berserker::die() {
    if (!isBerserk_) {
        berserk();
        return;
    }
    PlayerCharacter::die();
}

// The flag and the invincibility come first, so both already hold when the condition is applied.
// The manager is optional: without it the state still starts, but no picture or message is shown.
void Berserker::berserk() {
    isBerserk_ = true;
    moves_.isInvincible = true;
    startTimer("skillInvincibleTimer", kBerserkInvincibleMs, [this] { moves_.isInvincible = false; });
    if (manager_) manager_->showBerserkFullHit();
    conditionRecord fury;
    fury.skillId = kBerserkSkill;
    fury.condition.id = kBerserk;
    fury.condition.info = getConditionInfo(kBerserkSkill);
    fury.condition.on = true;
    setCondition(fury);
    if (manager_) {
        manager_->systemMessage(text("광폭화 발동!! 마물의 의식이 몸을 지배합니다.",
                                     "Berserker mode!! The consciousness of Darkness dominates the body."));
    }
}

}  // namespace ov
