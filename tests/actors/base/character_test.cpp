/*
 * Checks the character base class in two groups. The record tests fill stats, boosts and an attack
 * row, then compare the attack and defence records built from them. The life tests follow an actor
 * from initialize through setInit to die, dispose or removeAll, moving the virtual clock to see
 * which timers, tweens and effects still run. Random offsets come from scripted draws, so
 * positions can be compared exactly.
 */
#include <gtest/gtest.h>

#include "actors/base/condition.h"
#include "platform/app/error.h"
#include "tests/actors/base/actor_fixture.h"

namespace ov {
namespace {

using testing::ActorTest;

// A magical attack row with distinct values in its columns, so a mixed-up column shows in the
// record. Only the increase type and the stiffness vary between tests; stiffness is JSON because
// it may be a number, a string or null.
actionRowRef row(int increaseType, plat::Json stiff = plat::Json()) {
    auto r = std::make_shared<actionRow>();
    r->characterId = 20001;
    r->attackName = "atk1";
    r->increaseType = increaseType;
    r->skillID = 3;
    r->attackType = kMagicalAttack;
    r->actionType = 2;
    r->hyperCharge = 1.5;
    r->pushX = 4;
    r->pushY = 2;
    r->stiff = std::move(stiff);
    r->obstacleDelete = "TRUE";
    return r;
}

using ActorRecords = ActorTest;

// The increase type picks the stat pair: 0 normal, 1 skill, 2 hyper. The two increases multiply
// instead of adding up: with 0.3 and 0.2 the low end is 100 * 1.3 * 1.2 = 156, where a sum would
// give 150.
TEST_F(ActorRecords, DamageRangeFollowsIncreaseTypeAndBothIncreases) {
    auto actor = makeActor();
    ActorStats& stats = actor->writableStats();
    stats.normalAttackMinDmg = 100, stats.normalAttackMaxDmg = 150;
    stats.skillAttackMinDmg = 200, stats.skillAttackMaxDmg = 300;
    stats.hyperAttackMinDmg = 1000, stats.hyperAttackMaxDmg = 2000;
    struct Case {
        int increaseType;
        double damageIncrease, berserk, low, high;
    } cases[] = {
        {0, 0, 0, 100, 150},     {1, 0, 0, 200, 300},     {2, 0, 0, 1000, 2000},
        {0, 0.3, 0.2, 156, 234}, {2, 0.5, 0, 1500, 3000}, {1, 0, 1, 400, 600},
    };
    for (const auto& c : cases) {
        actor->writableBoosts().damageIncrease = c.damageIncrease;
        actor->writableBoosts().berserkDmgUp = c.berserk;
        auto [low, high] = actor->getAttackDamage(*row(c.increaseType));
        EXPECT_NEAR(low, c.low, 1e-9) << c.increaseType << " " << c.damageIncrease;
        EXPECT_NEAR(high, c.high, 1e-9) << c.increaseType << " " << c.damageIncrease;
    }
    // Type 3 has no stat pair and raises instead of falling back to another one.
    EXPECT_THROW(actor->getAttackDamage(*row(3)), plat::ScriptError);
}

TEST_F(ActorRecords, AttackRecordTakesRowColumnsAndStats) {
    auto actor = makeActor();
    ActorStats& stats = actor->writableStats();
    stats.attackElement = kElementFire;
    stats.criticalRate = 12, stats.criticalDmg = 50, stats.guardBreakAtt = 7, stats.bossAttIncrease = 20;
    stats.attributeIncrease = 15;
    stats.atkStatus = 1.3;
    stats.physicalPierceRate = 4, stats.magicalPierceRate = 6;
    stats.skillAttackMinDmg = 10, stats.skillAttackMaxDmg = 20;
    // Increase type 1 selects the skill damage pair, and with no boosts set the range stays 10 to
    // 20.
    actor->setAtkTable(row(1, 500));
    const attackInfo info = actor->getAttackInfo();
    EXPECT_EQ(info.element, kElementFire);
    EXPECT_EQ(info.criticalRate, 12);
    EXPECT_EQ(info.criticalDmg, 50);
    EXPECT_EQ(info.guardBreakAtt, 7);
    EXPECT_EQ(info.bossAttIncrease, 20);
    EXPECT_EQ(info.attributeIncrease, 15);
    EXPECT_EQ(info.atkStatus, 1.3);
    EXPECT_EQ(info.magicalPierceRate, 6);
    EXPECT_EQ(info.minDmg, 10);
    EXPECT_EQ(info.maxDmg, 20);
    EXPECT_EQ(info.attackType, kMagicalAttack);
    EXPECT_EQ(info.actionType, 2);
    EXPECT_EQ(info.hyperCharge, 1.5);
    EXPECT_EQ(info.skillId, 3);
    EXPECT_EQ(info.pushX, 4);
    EXPECT_EQ(info.pushY, 2);
    EXPECT_EQ(info.stiff, 500);
    EXPECT_EQ(info.obstacleDelete, "TRUE");
    // The row helper leaves this column alone, so the value seen here is the default.
    EXPECT_EQ(info.fireballDelete, "FALSE");
}

// Null, the empty string and letters all give 0, while a string of digits is converted: "250"
// counts as 250.
TEST_F(ActorRecords, StiffnessThatIsNoNumberCountsAsZero) {
    auto actor = makeActor();
    const std::pair<plat::Json, double> cases[] = {{plat::Json(), 0}, {"", 0}, {"abc", 0}, {500, 500}, {"250", 250}};
    for (const auto& [stiff, expected] : cases) {
        actor->setAtkTable(row(0, stiff));
        EXPECT_EQ(actor->getAttackInfo().stiff, expected) << stiff.dump();
    }
}

// Looking up an attack by key can also switch the actor's current row, so the order of the calls
// below matters.
TEST_F(ActorRecords, OnlyAKeyNamingARowChangesTheCurrentRow) {
    auto actor = makeActor();
    auto first = row(0), second = row(0);
    second->skillID = 9;
    actor->setAtkTableSet({{"atk1", first}, {"skill1", second}});
    actor->setAtkTable(first);
    // A key that matches no row, or a touching key, falls back to the current row, whose skill is
    // 3.
    EXPECT_EQ(actor->getAttackInfo(AttackKey::action("nothing")).skillId, 3);
    EXPECT_EQ(actor->getAttackInfo(AttackKey::touching(*actor->image()->getObj())).skillId, 3);
    EXPECT_EQ(actor->getAttackInfo(AttackKey::action("skill1")).skillId, 9);
    EXPECT_EQ(actor->atkTable(), second);
    // The switch made by the "skill1" lookup lasts: a call without a key now reads the second row.
    EXPECT_EQ(actor->getAttackInfo().skillId, 9);
}

// makeActor sets no attack row, so asking for the record at this point must raise.
TEST_F(ActorRecords, AttackRecordWithoutARowIsAnError) {
    auto actor = makeActor();
    EXPECT_THROW(actor->getAttackInfo(), plat::ScriptError);
}

// Each resist row holds x, y and stiffness in that order, keyed by action type. Called without a
// type, the record uses row 1; a type the table lacks gives zero resistance rather than an error.
TEST_F(ActorRecords, DefenceRecordUsesTheResistRowOfTheActionType) {
    auto actor = makeActor();
    ActorStats& stats = actor->writableStats();
    stats.defenseElement = kElementWater;
    stats.physicalDefense = 300, stats.magicalDefense = 200;
    stats.fireDefenseIncrease = 10;
    stats.autoGuardRate = 5;
    actor->setBoss(true);
    stats.defStatus = 0.3;
    stats.actionResistTable = {{1, {1, 2, 0}}, {2, {3, 4, 0}}, {3, {5, 6, 0}}};
    actor->writableBoosts().weaken = true;
    actor->writableBoosts().damageIncreaseOnSkill1 = true;
    const hitInfo plain = actor->getHitInfo();
    EXPECT_EQ(plain.resistX, 1);
    EXPECT_EQ(plain.resistY, 2);
    EXPECT_EQ(actor->getHitInfo(3).resistX, 5);
    const hitInfo none = actor->getHitInfo(5);
    EXPECT_EQ(none.resistX, 0);
    EXPECT_EQ(none.resistY, 0);
    EXPECT_EQ(none.resistStiff, 0);
    EXPECT_EQ(plain.element, kElementWater);
    EXPECT_EQ(plain.physicalDefense, 300);
    EXPECT_EQ(plain.magicalDefense, 200);
    EXPECT_EQ(plain.fireDefenseIncrease, 10);
    EXPECT_EQ(plain.autoGuardRate, 5);
    EXPECT_TRUE(plain.isBoss);
    EXPECT_EQ(plain.defStatus, 0.3);
    EXPECT_TRUE(plain.conditions.weaken);
    // Only the other skill's flag was set, so this one shows that the two are not mixed up.
    EXPECT_FALSE(plain.conditions.damageIncreaseOnSkill3);
    EXPECT_TRUE(plain.conditions.damageIncreaseOnSkill1);
}

using ActorLife = ActorTest;

TEST_F(ActorLife, ImageCarriesTheActorAndItsScaledBody) {
    auto actor = makeActor();
    auto node = actor->image()->getObj();
    // The cast gives the address of the actor's NodeOwner part, which is the pointer type the node
    // hands back.
    EXPECT_EQ(node->owner().get(), static_cast<plat::NodeOwner*>(actor.get()));
    EXPECT_TRUE(world.hasBody(*node));
    EXPECT_EQ(layers.findObjLayer(*actor->autoGuardEffect()), "enemy_hitEffect");
    EXPECT_EQ(layers.findObjLayer(*actor->condition()->display_obj()), "enemy_hitEffect");
    // The guard spark is created with the actor but stays hidden until a guard happens.
    EXPECT_FALSE(actor->autoGuardEffect()->isVisible());
}

TEST_F(ActorLife, AnImageTypeOutsideThePairIsAnError) {
    auto actor = std::make_shared<testing::TestActor>(services);
    actor->setLayers(&layers);
    actor->setPhysicsTable({1, 0, 0, {-5, -5, 5, -5, 5, 5}});
    EXPECT_THROW(actor->initialize({"sprite", testing::testActorImage()}), plat::ScriptError);
    // A known type is not enough: asking for a skeleton while passing image sheet options raises
    // too.
    EXPECT_THROW(actor->initialize({Character::kSkeleton, testing::testActorImage()}), plat::ScriptError);
}

// Spoils alpha, boosts, stun and speed multiple first, so each check after setInit proves a reset
// and not just an untouched default. Hp and mp are filled from the maxima that makeActor set.
TEST_F(ActorLife, SetInitArmsTheActor) {
    auto actor = makeActor();
    actor->image()->setAlpha(0.2);
    actor->writableBoosts().damageIncrease = 0.4;
    actor->writableBoosts().weaken = true;
    actor->setStun(true);
    actor->presetSpeedMultiple(0.02);
    actor->writableBoosts().berserkDmgUp = 0.5;
    actor->setInit();
    EXPECT_EQ(actor->image()->getObj()->alpha(), 1);
    EXPECT_EQ(actor->hp(), 1000);
    EXPECT_EQ(actor->mp(), 100);
    EXPECT_TRUE(actor->alive());
    EXPECT_EQ(actor->boosts().damageIncrease, 0);
    EXPECT_FALSE(actor->boosts().weaken);
    EXPECT_FALSE(actor->isStun());
    EXPECT_EQ(actor->speedMultiple(), 1);
    EXPECT_EQ(actor->boosts().berserkDmgUp, 0);
}

TEST_F(ActorLife, SpeedMultipleOfNothingIsOne) {
    auto actor = makeActor();
    actor->setSpeedMultiple(0.02);
    EXPECT_EQ(actor->speedMultiple(), 0.02);
    actor->setSpeedMultiple(std::nullopt);
    EXPECT_EQ(actor->speedMultiple(), 1);
}

// Each guard takes two draws, first for x and then for y, and shifts the spark by the draw minus
// 10. Draws of 1 and 20 move it from 500, 380 to 491, 390.
TEST_F(ActorLife, GuardSparkShowsWithJitterOnlyWhileAlive) {
    auto actor = makeActor(500, 380);
    actor->autoGuard();
    EXPECT_FALSE(actor->autoGuardEffect()->isVisible());
    // An actor not yet armed must not use up a draw, or the scripted values would shift for later
    // guards.
    EXPECT_EQ(draws.draws(), 0u);
    actor->setInit();
    draws.push(1);
    draws.push(20);
    actor->autoGuard();
    EXPECT_TRUE(actor->autoGuardEffect()->isVisible());
    EXPECT_EQ(actor->autoGuardEffect()->x(), 491);
    EXPECT_EQ(actor->autoGuardEffect()->y(), 390);
}

// The second guard comes at 50 ms. The checks at 650 and 800 ms therefore separate its own hiding
// time from the one the first guard would have caused.
TEST_F(ActorLife, SecondGuardRestartsTheSparkAndItHides100msAfterItsEnd) {
    auto actor = makeActor(500, 380);
    actor->setInit();
    draws.push(10), draws.push(10);
    actor->autoGuard();
    ms(50);
    draws.push(15), draws.push(5);
    actor->autoGuard();
    EXPECT_EQ(actor->autoGuardEffect()->x(), 505);
    EXPECT_EQ(actor->autoGuardEffect()->y(), 375);
    // Back on the first frame, so the sequence was restarted and not merely moved.
    EXPECT_EQ(actor->autoGuardEffect()->frame(), 1);
    ms(600);  // the first guard's sequence would have ended and hidden by now
    EXPECT_TRUE(actor->autoGuardEffect()->isVisible());
    ms(150);
    EXPECT_FALSE(actor->autoGuardEffect()->isVisible());
}

// Times count in the actor's own running time. After 100 ms, a pause and 120 ms more it stands at
// 220, past "other" at 200 but short of "new" at 300; another 100 ms reaches 320. The replaced
// "old" never fires.
TEST_F(ActorLife, NamedTimerReplacesItsNamesakeAndPauseKeepsTheRemainder) {
    auto actor = makeActor();
    std::vector<std::string> fired;
    actor->startTimer("step", 100, [&] { fired.push_back("old"); });
    actor->startTimer("step", 300, [&] { fired.push_back("new"); });
    actor->startTimer("other", 200, [&] { fired.push_back("other"); });
    ms(100);
    actor->pause();
    EXPECT_TRUE(actor->isPause());
    // Long enough for both timers to run out if the pause did not hold them.
    ms(1000);
    EXPECT_TRUE(fired.empty());
    actor->resume();
    EXPECT_FALSE(actor->isPause());
    ms(120);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"}));
    ms(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"other", "new"}));
}

// Runs the same set-up through both endings. The timer, the boosts and the speed multiple are
// cleared either way, and the nodes stay visible; only alive differs, since dispose leaves it
// true.
TEST_F(ActorLife, DieEndsLifeAndDisposeOnlyStopsTimersAndConditions) {
    for (bool dies : {true, false}) {
        auto actor = makeActor();
        actor->setInit();
        bool fired = false;
        actor->startTimer("later", 100, [&] { fired = true; });
        actor->writableBoosts().damageIncrease = 0.3;
        actor->writableBoosts().weaken = true;
        actor->presetSpeedMultiple(0.5);
        if (dies) {
            actor->die();
        } else {
            actor->dispose();
        }
        // Twice the timer's delay, so a timer that survived would have fired.
        ms(200);
        EXPECT_FALSE(fired);
        EXPECT_EQ(actor->alive(), !dies);
        EXPECT_TRUE(actor->image()->getObj()->isVisible());
        EXPECT_TRUE(actor->display_obj()->isVisible());
        EXPECT_EQ(actor->boosts().damageIncrease, 0);
        EXPECT_FALSE(actor->boosts().weaken);
        EXPECT_EQ(actor->speedMultiple(), 1);
    }
}

// Covers two lifetime rules of work started on an actor's scope. A running callback keeps the
// actor alive until it returns, even when the last outside pointer is dropped inside it. Work
// still waiting when the actor goes is cancelled.
TEST_F(ActorLife, TheActorOutlivesItsOwnCallbackAndWhatItStartedEndsWithIt) {
    plat::App& app = runtime.app();
    auto unlisted = [this] {  // held only by the test, not by the fixture
        auto made = std::make_shared<testing::TestActor>(services);
        made->setLayers(&layers);
        made->setPhysicsTable({1, 0, 0, {-20, -40, 20, -40, 20, 40, -20, 40}});
        made->initialize({Character::kImageSheet, testing::testActorImage()});
        return made;
    };
    auto actor = unlisted();
    // A weak pointer watches the actor without keeping it alive, which a shared one would do.
    std::weak_ptr<Character> watch = actor;
    bool aliveInside = false;
    app.performWithDelay(actor->scope(), 10, [&](const plat::TimerEvent&) {
        actor->removeAll();
        actor.reset();  // the last holder lets go mid-callback
        aliveInside = !watch.expired();
    });
    ms(50);
    EXPECT_TRUE(aliveInside);
    // Nothing may hold the actor once its callback has returned; a leak would show here.
    EXPECT_TRUE(watch.expired());

    auto gone = unlisted();
    int ran = 0;
    app.performWithDelay(gone->scope(), 10, [&ran](const plat::TimerEvent&) { ++ran; });
    // The tween's target is not part of the actor and lives on, so only the scope can stop the
    // slide. An x of 0 at the end shows that it never moved.
    auto outside = std::make_shared<plat::Group>();
    plat::TweenParams slide;
    slide.values = {{plat::TweenProperty::X, 100}};
    slide.time = 10;
    slide.onComplete = [&ran] { ++ran; };
    app.tweens().to(gone->scope(), outside, slide);
    gone->removeAll();
    gone.reset();
    ms(50);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(outside->x(), 0);
}

TEST_F(ActorLife, RemoveAllTakesEveryPartOffTheLayers) {
    auto actor = makeActor();
    // Taken before removeAll so that their parents can still be examined afterwards.
    auto spark = actor->autoGuardEffect();
    auto group = actor->condition()->display_obj();
    actor->removeAll();
    EXPECT_EQ(spark->parent(), nullptr);
    EXPECT_EQ(group->parent(), nullptr);
    // Empties the fixture's list, so its destructor does not call removeAll on this actor a second
    // time.
    actors.clear();
}

}  // namespace
}  // namespace ov
