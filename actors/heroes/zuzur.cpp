/*
 * Runs a melee hero's skills and hyper on top of the shared hero classes. A skill first has to be
 * accepted by the base class, then gets its sound, state and effect, and skill 3 adds an attack-up
 * condition. The hyper goes through startHyper to beginShow, which sets invincibility, enemy
 * slowdown and a damage factor; a timer takes them back. getAttackDamage reads that factor, so it
 * links the show to the damage dealt.
 */
#include "actors/heroes/zuzur.h"

#include <cmath>

#include "actors/effects/attackeffect_zuzur.h"
#include "actors/heroes/heroactionrows.h"

namespace ov {

namespace {
// The buff is filed under skill id 4 although skill 3 triggers it; getConditionInfo answers for
// this id alone.
constexpr int kAttackUpSkill = 4;
}

Zuzur::Zuzur(ActorServices& services, HeroServices& hero)
    : Zuzur(services, hero, loadHeroTable(hero.runtime.device().resourceDirectory(), kCharNo)) {}

Zuzur::Zuzur(ActorServices& services, HeroServices& hero, HeroInitTable table)
    : meleeCharacterClass(services, hero, std::move(table)) {}

// The cast is unchecked, so the pool in nodes_ must be an attackeffect_zuzur.
attackeffect_zuzur& Zuzur::pool() const { return static_cast<attackeffect_zuzur&>(*nodes_.attackEffectPool); }

void Zuzur::setInit(std::optional<int> stageId) {
    PlayerCharacter::setInit(stageId);
    setAtkTableSet(heroActionRows(heroServices().tables, heroServices().runtime.device().resourceDirectory(),
                                  initTable().characterId, true));
    // A hero set up again in the middle of a hyper must not keep its raised damage.
    hyperDmgIncrease_ = 1;
}

std::pair<double, double> Zuzur::getAttackDamage(const actionRow& row) {
    auto [low, high] = PlayerCharacter::getAttackDamage(row);
    // At level 3 a range of 100 to 120 becomes 250 to 300.
    if (hyperDmgIncrease_ != 1) return {low * hyperDmgIncrease_, high * hyperDmgIncrease_};
    return {low, high};
}

std::optional<conditionInfo> Zuzur::getConditionInfo(int skillNumber) {
    if (skillNumber != kAttackUpSkill) return std::nullopt;
    conditionInfo info;
    info.attackUp = activeSkillNum3_;
    return info;
}

bool Zuzur::skill(int n) {
    if (!meleeCharacterClass::skill(n)) return false;
    const std::string number = std::to_string(n);
    playSound("skill" + number);
    // Read before setState overwrites it, so that the buff branch can leave a jumping hero in its
    // jump.
    const HeroState before = state();
    setState(skillState(n));
    nodes_.attackEffectPool->showAttackEffect("skill" + number);
    if (n == 3) {
        setAttack("skill3");
        conditionRecord buff;
        buff.skillId = kAttackUpSkill;
        buff.condition.id = kAttackUp;
        buff.condition.info = getConditionInfo(kAttackUpSkill);
        buff.condition.duration = kBuffMs;
        buff.condition.on = true;
        setCondition(buff);
        setState(before == HeroState::jump ? HeroState::jump : HeroState::run);
    } else if (n == 1) {
        startTimer("atkTimer", 150, [this] { nodes_.attackEffectPool->showAttackEffect("skill1_2"); });
    }
    return true;
}

int Zuzur::hyper() {
    return startHyper([this](int levelNow) { beginShow(levelNow); });
}

void Zuzur::beginShow(int levelNow) {
    setState(HeroState::hyper);
    moves_.isInvincible = true;
    if (manager_) manager_->setEnemySpeedMultiple(kEnemySlow);
    hudFeed().payHyper(levelNow);
    setAttack("hyper");
    clearEndCallback();
    playPose("waitMode");
    pool().hyperEffect(levelNow);
    hyperDmgIncrease_ = levelNow == 3 ? kFullHyperDamage : 1;
    // Undoes the show's settings after 3700 ms; whatever beginShow newly changes for the show
    // needs its reset here too.
    startTimer("returnTimer", kReturnMs, [this] {
        moves_.isInvincible = false;
        hyperDmgIncrease_ = 1;
        run();
        if (manager_) {
            manager_->setEnemySpeedMultiple(std::nullopt);
            manager_->showPauseButton();
        }
        showHyperRecovery();
        // The refund is a share of the maximum MP, rounded down to a whole number.
        hudFeed().increaseMp(std::floor(stats().maxMp * kHyperRefund));
    });
}

}  // namespace ov
