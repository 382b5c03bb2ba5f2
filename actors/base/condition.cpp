/*
 * Switches timed conditions on one actor and shows them with a small pool of sprites. SetCondition
 * finds the slot for a skill and kind, and only a change of state reaches apply, which writes the
 * actor's boosts, stun, speed or stats. The repeating checker counts durations down and sends an
 * off record through the actor, so expiry takes the same path as an outside switch. Sprites are
 * found again by slot key when their condition ends.
 */
#include "actors/base/condition.h"

#include <cstdio>

#include "actors/base/character.h"
#include "actors/base/condition_placements.h"
#include "platform/app/error.h"

namespace ov {

namespace {

struct effectLook {
    int kind;
    const char* sequence;
    const char* firstFrame;
    int frames;
    double time;
    int loopCount;  // 0 forever, 1 once
    plat::BlendMode blend;
};

// Every pooled sprite gets all four sequences, so any of them can show any kind. Berserk alone
// plays once and therefore ends by itself; the others loop until hidden.
constexpr std::array<effectLook, 4> kLooks = {{
    {kWeaken, "weaken", "eff_debuff_shieldbreak", 1, 800, 0, plat::BlendMode::Screen},
    {kSlowMoveSpeed, "slow", "eff_sion_lighttrap_debuff_01", 8, 800, 0, plat::BlendMode::Normal},
    {kStun, "stun", "eff_stun01", 6, 600, 0, plat::BlendMode::Normal},
    {kBerserk, "berserk", "eff_bsrker_bsrker01", 7, 1120, 1, plat::BlendMode::Normal},
}};

// Null for kinds that act without a sprite, such as the attack boost.
const effectLook* lookOf(int kind) {
    for (const auto& look : kLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

constexpr double kIdleScale = 2;

}  // namespace

ConditionClass::ConditionClass(Character& owner) : playscenebase(owner.context()), char_(owner) {}

// Skill 7 with kind 3 gives "7-3". Two ints of up to 11 characters, the dash and the terminator
// need 24 bytes, so 32 hold any pair.
std::string ConditionClass::slotKey(int skillId, int kind) {
    char key[32];
    std::snprintf(key, sizeof key, "%d-%d", skillId, kind);
    return key;
}

void ConditionClass::initialize() {
    playscenebase::initialize();
    std::vector<plat::SpriteSequence> sequences;
    for (const auto& look : kLooks) {
        auto start = getIndex(look.firstFrame);
        plat::check(start.has_value(), std::string(look.firstFrame) + " is not exist!");
        plat::SpriteSequence sequence;
        sequence.name = look.sequence;
        sequence.start = *start;
        sequence.count = look.frames;
        sequence.time = look.time;
        sequence.loopCount = look.loopCount;
        sequences.push_back(sequence);
    }
    auto alive = alive_.watch();
    for (auto& effect : effects_) {
        effect.sprite = newSprite(sequences);
        effect.sprite->setVisible(false);
        effect.sprite->setScale(kIdleScale, kIdleScale);
        effect.sprite->setBlendMode(plat::BlendMode::Screen);
        // The address stays valid because the pool is a fixed array inside this object; removeAll
        // resets the elements in place.
        effectSprite* self = &effect;
        effect.sprite->addSpriteListener(alive_, [this, alive, self](const plat::SpriteEvent& event) {
            if (alive && event.phase == plat::SpritePhase::Ended) effectEnded(*self);
        });
    }
}

void ConditionClass::setInit() {
    // A stored handle counts as running, even a cancelled one, so only dispose, which erases it,
    // lets a new checker start.
    if (!timers.contains(kChecker)) {
        auto alive = alive_.watch();
        timers[kChecker] = char_.services().app.performWithDelay(
            alive_, kCheckMs,
            [this, alive](const plat::TimerEvent&) {
                if (alive) check();
            },
            0);
    }
    // Nothing is undone on the actor here; Character::setInit has already reset the boosts and the
    // stun.
    conditions_.clear();
}

void ConditionClass::setCondition(const conditionRecord& record) {
    if (!char_.alive()) return;
    const int skillId = record.skillId, kind = record.condition.id;
    const bool on = record.condition.on;
    conditionSlot& slot = conditions_[skillId][kind];
    // A repeat only replaces the time left: 1000 ms left and a new 5000 gives 5000, not 6000, and
    // the new strength values are not applied. An unset slot equals neither state, so its first
    // record goes on to apply.
    if (slot.inEffect == on) {
        slot.durationLeft = record.condition.duration;
        return;
    }
    slot.inEffect = on;
    slot.durationLeft = record.condition.duration;
    apply(skillId, kind, record.condition.info, on, slot);
}

// Slots are kept per skill, but each boost is one field on the actor, assigned rather than added,
// so the latest switch from any skill decides it. Percent values become fractions: attackUp 20
// gives 0.2.
void ConditionClass::apply(int skillId, int kind, const std::optional<conditionInfo>& info, bool on,
                           conditionSlot& slot) {
    const conditionInfo values = info.value_or(conditionInfo{});
    const std::string key = slotKey(skillId, kind);
    Character& c = char_;
    switch (kind) {
        case kWeaken:
            c.writableBoosts().weaken = on;
            on ? showEffect(kind, key) : hideEffect(key);
            break;
        case kSlowMoveSpeed: slow(on, values, slot, key); break;
        case kMarkForSkill7: c.writableBoosts().damageIncreaseOnSkill3 = on; break;
        case kAttackUp: c.writableBoosts().damageIncrease = on ? values.attackUp / 100 : 0; break;
        case kCriticalRateUp: c.writableBoosts().criticalRateIncrease = on ? values.criticalRateInc / 100 : 0; break;
        case kCriticalDamageUp: c.writableBoosts().criticalDamageIncrease = on ? values.criticalDmgInc / 100 : 0; break;
        case kStun:
            // The slot still counts as in effect and runs down, but the actor is neither stunned
            // nor given the sprite.
            if (c.stats().isStunImmune) break;
            c.setStun(on);
            if (on) {
                showEffect(kind, key);
            } else {
                hideEffect(key);
                // Must follow setStun(false), so that a moving actor takes up its velocity no
                // longer stunned.
                c.refreshSpeed();
            }
            break;
        case kMarkForSkill11: c.writableBoosts().damageIncreaseOnSkill1 = on; break;
        case kBerserk:
            // Berserk has no off step. The heal happens once (10 % of 2000 maxHp is 200), the
            // critical rate is added to the stats themselves, and the sprite leaves when its
            // animation ends.
            if (!on) break;
            c.increaseHp(c.stats().maxHp * values.hpIncrease / 100);
            c.writableStats().criticalRate += values.criticalRateUp;
            c.writableBoosts().berserkDmgUp = values.attackUp / 100;
            showEffect(kind, key);
            break;
        default: break;  // no action
    }
}

// A slow keeps its own factor and the speed it took: ending it divides the
// factor back out, or, when it stopped the actor dead (100 %), gives back
// what it took, since nothing can be divided by 0.
void ConditionClass::slow(bool on, const conditionInfo& info, conditionSlot& slot, const std::string& key) {
    Character& c = char_;
    if (on) {
        double percent = info.slowPercent;
        // More than 100 % would make the factor negative and turn the movement round.
        if (percent > 100) percent = 100;
        // At 30 % a speed of 100 becomes 70, and 70 / 0.7 restores it. Overlapping slows can end
        // in either order, as each divides out only its own factor.
        slot.slowFactor = 1 - percent / 100;
        const double slowed = c.moveSpeed() * slot.slowFactor;
        slot.slowTaken = c.moveSpeed() - slowed;
        c.setSpeed(slowed);
        showEffect(kSlowMoveSpeed, key);
        return;
    }
    if (slot.slowFactor > 0) {
        c.setSpeed(c.moveSpeed() / slot.slowFactor);
    } else {
        c.setSpeed(c.moveSpeed() + slot.slowTaken);
    }
    slot.slowFactor = 1;
    slot.slowTaken = 0;
    hideEffect(key);
}

// A slot with no duration, or one at 0 or below, isn't counted and lasts until switched off. The
// multiple scales the countdown: at 1, 1200 ms goes to 700, 200, -300 and ends on the third tick;
// at 2, each tick takes 1000.
void ConditionClass::check() {
    for (auto& [skillId, kinds] : conditions_) {
        for (auto& [kind, slot] : kinds) {
            if (!slot.durationLeft || *slot.durationLeft <= 0) continue;
            *slot.durationLeft -= kCheckMs * char_.speedMultiple();
            if (*slot.durationLeft <= 0) {
                conditionRecord off;
                off.skillId = skillId;
                off.condition.id = kind;
                off.condition.on = false;
                // The slot already exists, so this adds no entry during the loop; ending a
                // condition must not erase slots, or the iteration would break.
                char_.setCondition(off);
            }
        }
    }
}

void ConditionClass::cancelTimers() {
    playscenebase::stop();
    Character& c = char_;
    c.writableBoosts() = ActorBoosts{};
    c.setStun(false);
    // Writes the field directly, so an override of setSpeedMultiple doesn't react.
    c.presetSpeedMultiple(1);
}

void ConditionClass::dispose() {
    for (auto& effect : effects_) {
        if (!effect.sprite) continue;
        effect.onUse = false;
        effect.sprite->setVisible(false);
        effect.sprite->pause();
        if (char_.image()) char_.image()->removeMoveWith(*effect.sprite);
    }
    // This only drops the handle; the actor calls cancelTimers beforehand.
    timers.erase(kChecker);
}

void ConditionClass::removeAll() {
    // Comes first, so that callbacks watching the old token do nothing once the sprites are gone.
    alive_.renew();
    playscenebase::removeAll();
    for (auto& effect : effects_) effect = effectSprite{};
}

// Marks the sprite as used but leaves its old id; showEffect sets the new one, which hideEffect
// needs to find it.
ConditionClass::effectSprite* ConditionClass::getEffect(int kind) {
    const effectLook* look = lookOf(kind);
    if (!look) return nullptr;
    for (auto& effect : effects_) {
        if (effect.onUse || !effect.sprite) continue;
        effect.onUse = true;
        effect.kind = kind;
        effect.sprite->setSequence(look->sequence);
        effect.sprite->setBlendMode(look->blend);
        return &effect;
    }
    return nullptr;
}

ConditionClass::effectSprite* ConditionClass::getUsingEffect(const std::string& key) {
    for (auto& effect : effects_) {
        // A released sprite keeps its last id, so the id alone could match one no longer in use.
        if (effect.onUse && effect.id == key) return &effect;
    }
    return nullptr;
}

void ConditionClass::showEffect(int kind, const std::string& key) {
    // A kind without a placement row still acts; it only shows nothing.
    const conditionPlacement* placement = char_.services().placements.find(kind);
    if (!placement || !char_.image()) return;
    effectSprite* effect = getEffect(kind);
    if (!effect) return;
    effect->id = key;
    auto& sprite = *effect->sprite;
    sprite.setVisible(true);
    sprite.setFrame(1);
    sprite.setScale(conditionPlacement::scaleFor(placement->xScale, char_.scale_),
                    conditionPlacement::scaleFor(placement->yScale, char_.scale_));
    const auto at = char_.image()->getPosition();
    // Offsets scale with the image: posY -0.5 on a height of 200 moves the sprite by -100.
    sprite.setPosition(at.x + placement->posX * char_.image()->getWidth(),
                       at.y + placement->posY * char_.image()->getHeight());
    sprite.play();
    char_.image()->setMoveWith(effect->sprite, true);
}

// Finding nothing is normal: the pool may have been full, or the effect never shown.
void ConditionClass::hideEffect(const std::string& key) {
    effectSprite* effect = getUsingEffect(key);
    if (!effect) return;
    effect->sprite->setVisible(false);
    effect->onUse = false;
    effect->sprite->pause();
    if (char_.image()) char_.image()->removeMoveWith(*effect->sprite);
}

void ConditionClass::effectEnded(effectSprite& effect) {
    // The onUse test ignores an end event that arrives after the sprite was released.
    if (effect.onUse && effect.kind == kBerserk) hideEffect(effect.id);
}

}  // namespace ov
