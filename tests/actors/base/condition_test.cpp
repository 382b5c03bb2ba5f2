/*
 * Checks how condition records act on a living actor. Each test feeds records through setCondition
 * and then looks at three places: the boosts or speed the condition changes, the slot kept under
 * skill and kind, and the effect sprites shown. Conditions end through an off record, through
 * their duration on the virtual clock, or through the actor's death. Many cases check that these
 * places can disagree, such as a slot in effect without a sprite.
 */
#include <gtest/gtest.h>

#include "actors/base/condition.h"
#include "tests/actors/base/actor_fixture.h"

namespace ov {
namespace {

// An off record needs neither duration nor info, so both have defaults; ending a condition relies
// on what was kept when it began.
conditionRecord record(int skillId, int kind, bool on, std::optional<double> duration = std::nullopt,
                       conditionInfo info = {}) {
    conditionRecord r;
    r.skillId = skillId;
    r.condition = {kind, info, duration, on};
    return r;
}

conditionInfo slowBy(double percent) {
    conditionInfo info;
    info.slowPercent = percent;
    return info;
}

class Conditions : public testing::ActorTest {
protected:
    // setInit makes the actor alive; records sent to a dead actor are ignored.
    std::shared_ptr<testing::TestActor> armed() {
        auto actor = makeActor();
        actor->setInit();
        return actor;
    }
    static int visibleEffects(const Character& actor) {
        int n = 0;
        for (const auto& e : actor.condition()->effects()) n += e.sprite->isVisible() ? 1 : 0;
        return n;
    }
};

// A slot is found by skill and kind together. The second record's 90 percent is ignored and the
// speed stays at 10 * 0.5 = 5, but its 5000 ms replaces the 3000.
TEST_F(Conditions, SameSlotTwiceOnlyRestartsItsTime) {
    auto actor = armed();
    actor->setSpeed(10);
    actor->setCondition(record(2, kSlowMoveSpeed, true, 3000, slowBy(50)));
    actor->setCondition(record(2, kSlowMoveSpeed, true, 5000, slowBy(90)));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 5);
    const auto& slot = actor->condition()->getConditions().at(2).at(kSlowMoveSpeed);
    EXPECT_EQ(slot.inEffect, true);
    EXPECT_EQ(slot.durationLeft, 5000);
    EXPECT_EQ(visibleEffects(*actor), 1);
}

// Different skills have separate slots, so both slows apply: 10 * 0.5 * 0.8 = 4. Ending the first
// leaves 10 * 0.8 = 8, and ending the second brings back 10.
TEST_F(Conditions, SlowsOfTwoSkillsMultiplyAndEachUndoesItsOwnFactor) {
    auto actor = armed();
    actor->setSpeed(10);
    actor->setCondition(record(2, kSlowMoveSpeed, true, std::nullopt, slowBy(50)));
    actor->setCondition(record(7, kSlowMoveSpeed, true, std::nullopt, slowBy(20)));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 4);
    actor->setCondition(record(2, kSlowMoveSpeed, false));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 8);
    actor->setCondition(record(7, kSlowMoveSpeed, false));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 10);
    EXPECT_EQ(visibleEffects(*actor), 0);
}

TEST_F(Conditions, AFullSlowAndASlowWithoutASpriteGiveBackWhatTheyTook) {
    auto actor = armed();
    actor->setSpeed(6);
    // A full slow multiplies the speed by 0, which no division can undo, yet its end must still
    // give back 6.
    actor->setCondition(record(2, kSlowMoveSpeed, true, std::nullopt, slowBy(100)));
    EXPECT_EQ(actor->moveSpeed(), 0);
    actor->setCondition(record(2, kSlowMoveSpeed, false));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 6);

    // Five weakens take up all the effect sprites. The slow that follows gets none but still acts,
    // 6 * 0.75 = 4.5, and its end must not hide a sprite that belongs to another condition.
    for (int skill = 20; skill < 25; ++skill) actor->setCondition(record(skill, kWeaken, true));
    ASSERT_EQ(visibleEffects(*actor), 5);
    actor->setCondition(record(30, kSlowMoveSpeed, true, std::nullopt, slowBy(25)));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 4.5);
    EXPECT_EQ(visibleEffects(*actor), 5);
    actor->setCondition(record(30, kSlowMoveSpeed, false));
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 6);
    EXPECT_EQ(visibleEffects(*actor), 5);
}

// The empty table is put in place before the actor is made. Without a row there is no sprite, but
// the boost is set all the same.
TEST_F(Conditions, AKindWithoutAPlacementRowStillActs) {
    placements = conditionPlacements(plat::Json::array());
    auto actor = armed();
    actor->setCondition(record(1, kWeaken, true));
    EXPECT_TRUE(actor->boosts().weaken);
    EXPECT_EQ(visibleEffects(*actor), 0);
}

TEST_F(Conditions, EffectSitsOnTheImageAndFollowsIt) {
    auto actor = armed();
    actor->setCondition(record(1, kWeaken, true));
    const auto& effect = actor->condition()->effects()[0];
    ASSERT_TRUE(effect.onUse);
    EXPECT_EQ(effect.id, "1-1");
    const double height = actor->image()->getHeight();
    EXPECT_DOUBLE_EQ(effect.sprite->x(), 500);
    // The placement's posY of -0.5 is multiplied by the image height and added to the image's y.
    EXPECT_DOUBLE_EQ(effect.sprite->y(), 380 - 0.5 * height);
    // Only the image is moved; the effect has to follow without another record.
    actor->image()->setPosition(520, 370);
    EXPECT_DOUBLE_EQ(effect.sprite->x(), 520);
    EXPECT_DOUBLE_EQ(effect.sprite->y(), 370 - 0.5 * height);
    actor->setCondition(record(2, kSlowMoveSpeed, true, std::nullopt, slowBy(10)));
    EXPECT_DOUBLE_EQ(actor->condition()->effects()[1].sprite->xScale(), 0.8);
}

// The phases shift the start against a half-second check. Set at phase 0, a condition of 2000 ms
// ends after the full 2000; set at 499, the fourth check comes after 1501. So at 1500 it is still
// on and at 2000 it is off in each case.
TEST_F(Conditions, ExpiryComesWithinHalfASecondBeforeTheDuration) {
    for (double phase : {0.0, 100.0, 250.0, 499.0}) {
        auto actor = armed();
        ms(phase);
        actor->setCondition(record(1, kWeaken, true, 2000));
        ms(1500);
        EXPECT_TRUE(actor->boosts().weaken) << phase;
        ms(500);
        EXPECT_FALSE(actor->boosts().weaken) << phase;
        // An expired slot stays in the map, marked as not in effect and with no time left, instead
        // of being erased.
        EXPECT_EQ(actor->condition()->getConditions().at(1).at(kWeaken).inEffect, false);
        EXPECT_FALSE(actor->condition()->getConditions().at(1).at(kWeaken).durationLeft.has_value());
    }
}

// The speed multiple stretches the duration: at 0.5, 1000 ms last about 2000, so the condition is
// still on at 1600 and gone by 2100.
TEST_F(Conditions, SlowerActorsKeepTheirConditionsLonger) {
    auto actor = armed();
    actor->presetSpeedMultiple(0.5);
    actor->setCondition(record(1, kWeaken, true, 1000));
    ms(1600);
    EXPECT_TRUE(actor->boosts().weaken);
    ms(500);
    EXPECT_FALSE(actor->boosts().weaken);
}

// The 5000 ms of pause take nothing off the duration, and the full 1000 ms still have to pass
// after resume.
TEST_F(Conditions, APausedCheckerFreezesTheRemainingTime) {
    auto actor = armed();
    actor->setCondition(record(1, kWeaken, true, 1000));
    actor->pause();
    ms(5000);
    EXPECT_TRUE(actor->boosts().weaken);
    EXPECT_EQ(actor->condition()->getConditions().at(1).at(kWeaken).durationLeft, 1000);
    actor->resume();
    ms(1000);
    EXPECT_FALSE(actor->boosts().weaken);
}

// The heal is a share of maximum hp: 100 + 30 percent of 1000 = 400. The critical rate is added in
// points, 10 + 15 = 25, and attackUp of 40 becomes 0.4.
TEST_F(Conditions, BerserkHealsBoostsAndShowsItsEffectOnce) {
    auto actor = armed();
    actor->setHp(100);
    actor->writableStats().criticalRate = 10;
    conditionInfo info;
    info.hpIncrease = 30;
    info.criticalRateUp = 15;
    info.attackUp = 40;
    actor->setCondition(record(13, kBerserk, true, std::nullopt, info));
    EXPECT_EQ(actor->hp(), 400);
    EXPECT_EQ(actor->stats().criticalRate, 25);
    EXPECT_DOUBLE_EQ(actor->boosts().berserkDmgUp, 0.4);
    EXPECT_EQ(visibleEffects(*actor), 1);
    ms(1300);
    // The sprite plays once and hides while the condition itself is still on.
    EXPECT_EQ(visibleEffects(*actor), 0);
    actor->setCondition(record(13, kBerserk, false));
    // Ending berserk only marks the slot; the damage and critical bonuses remain.
    EXPECT_DOUBLE_EQ(actor->boosts().berserkDmgUp, 0.4);
    EXPECT_EQ(actor->stats().criticalRate, 25);
    EXPECT_EQ(actor->condition()->getConditions().at(13).at(kBerserk).inEffect, false);
}

TEST_F(Conditions, StunOnlyHoldsActorsThatAreNotImmune) {
    auto immune = armed();
    immune->writableStats().isStunImmune = true;
    immune->setCondition(record(5, kStun, true, 1000));
    EXPECT_FALSE(immune->isStun());
    EXPECT_EQ(visibleEffects(*immune), 0);
    // Immunity blocks the stun and its sprite, but the slot is recorded as in effect all the same.
    EXPECT_EQ(immune->condition()->getConditions().at(5).at(kStun).inEffect, true);

    auto plain = armed();
    plain->setCondition(record(5, kStun, true, 1000));
    EXPECT_TRUE(plain->isStun());
    EXPECT_EQ(visibleEffects(*plain), 1);
    ms(1000);
    EXPECT_FALSE(plain->isStun());
    // A single speed refresh is recorded over the whole stun.
    EXPECT_EQ(plain->speedRefreshes, 1);
    EXPECT_EQ(visibleEffects(*plain), 0);
}

// Pairs each kind with the one field it switches. Percentages are stored as fractions, so 30
// becomes 0.3, and an off record without info has to clear the field again.
TEST_F(Conditions, FlagKindsSwitchTheirFieldsAndKindFourChangesNothing) {
    auto actor = armed();
    conditionInfo info;
    info.attackUp = 30;
    info.criticalRateInc = 20;
    info.criticalDmgInc = 50;
    const struct {
        int kind;
        std::function<bool(const Character&)> isOn;
    } kinds[] = {
        {kMarkForSkill7, [](const Character& c) { return c.boosts().damageIncreaseOnSkill3; }},
        {kMarkForSkill11, [](const Character& c) { return c.boosts().damageIncreaseOnSkill1; }},
        {kAttackUp, [](const Character& c) { return c.boosts().damageIncrease == 0.3; }},
        {kCriticalRateUp, [](const Character& c) { return c.boosts().criticalRateIncrease == 0.2; }},
        {kCriticalDamageUp, [](const Character& c) { return c.boosts().criticalDamageIncrease == 0.5; }},
    };
    for (const auto& k : kinds) {
        actor->setCondition(record(4, k.kind, true, std::nullopt, info));
        EXPECT_TRUE(k.isOn(*actor)) << k.kind;
        actor->setCondition(record(4, k.kind, false));
        EXPECT_FALSE(k.isOn(*actor)) << k.kind;
    }
    actor->setCondition(record(4, kNoAction, true, std::nullopt, info));
    // A kind number with no behaviour of its own still gets a slot, but no boost and no sprite.
    actor->setCondition(record(4, 42, true, std::nullopt, info));
    EXPECT_EQ(actor->condition()->getConditions().at(4).at(42).inEffect, true);
    EXPECT_EQ(visibleEffects(*actor), 0);
    EXPECT_EQ(actor->boosts().damageIncrease, 0);
}

// This boost is one shared value, not a sum: the second record replaces 0.2 with 0.5. Ending skill
// 4 then sets it to 0, although skill 6 has not been ended.
TEST_F(Conditions, AttackUpFromTwoSkillsEndsWithTheFirstToEnd) {
    auto actor = armed();
    conditionInfo a, b;
    a.attackUp = 20;
    b.attackUp = 50;
    actor->setCondition(record(4, kAttackUp, true, std::nullopt, a));
    actor->setCondition(record(6, kAttackUp, true, std::nullopt, b));
    EXPECT_DOUBLE_EQ(actor->boosts().damageIncrease, 0.5);
    actor->setCondition(record(4, kAttackUp, false));
    EXPECT_EQ(actor->boosts().damageIncrease, 0);
}

// Death hides the sprites and blocks new records. The later setInit empties the slots without
// undoing what they did, so the halved speed of 5 remains.
TEST_F(Conditions, RecordsForTheDeadAreIgnoredAndSetInitClearsSlotsSilently) {
    auto actor = armed();
    actor->setSpeed(10);
    actor->setCondition(record(2, kSlowMoveSpeed, true, std::nullopt, slowBy(50)));
    actor->die();
    actor->setCondition(record(1, kWeaken, true));
    EXPECT_FALSE(actor->boosts().weaken);
    EXPECT_EQ(visibleEffects(*actor), 0);
    actor->setInit();
    EXPECT_TRUE(actor->condition()->getConditions().empty());
    EXPECT_DOUBLE_EQ(actor->moveSpeed(), 5);  // the slow's end never ran
    actor->setCondition(record(1, kWeaken, true, 500));
    ms(500);
    EXPECT_FALSE(actor->boosts().weaken);  // a new checker runs after the death
}

}  // namespace
}  // namespace ov
