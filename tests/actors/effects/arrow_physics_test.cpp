// On the real physics world: an Elfarcher arrow flies into two enemies in a
// row and strikes only the first, which gives the hero its MP and hyper points.

#include <gtest/gtest.h>

#include "actors/effects/attackeffect_elfarcher.h"
#include "actors/effects/attackeffect_coil.h"
#include "actors/heroes/coil.h"
#include "actors/heroes/elfarcher.h"
#include "battle/collision/collisiontype.h"
#include "platform/physics/physics_world.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov {
namespace {

using testing::HeroTest;

// Lets a hero's effect pool and enemy bodies meet on the simulated world, without the battle code
// that would normally route the hits.
class ArrowStrike : public HeroTest {
protected:
    // A stand-in for the contact dispatch: an attack effect touching an enemy body strikes it.
    void routeStrikes() {
        world.addContactListener([this](const plat::ContactEvent& event) {
            // Taking just the start of a contact makes one touch one strike, however long the two
            // bodies overlap.
            if (event.phase != plat::ContactPhase::Began) return;
            // Either object of the event may be the effect, so both orders are tried. At most one
            // passes the two category checks, as an object can't be in both categories.
            for (auto [a, b] : {std::pair{event.object1, event.object2}, std::pair{event.object2, event.object1}}) {
                if (collisiontype::categoryOf(*a) != collisiontype::ATTACKEFFECT) continue;
                if (collisiontype::categoryOf(*b) != collisiontype::ENEMY) continue;
                // The strike needs both roles: the source supplies the damage and the target
                // decides whether to take it. An owner lacking its role is skipped.
                auto source = a->ownerAs<StrikeSource>();
                auto target = b->ownerAs<HitTarget>();
                if (!source || !target) continue;
                combatResult result;
                // The cast drops the fraction: 10.9 would strike for 10.
                result.damage = static_cast<int>(source->getAttackInfo(*a).minDmg);
                result.hyperCharge = 1;
                // The source hears of the strike only if the target accepted it. This call is the
                // way back by which the hero can earn its MP and hyper points.
                if (target->hit(result)) source->attacked(result, *a);
            }
        });
    }
};

TEST_F(ArrowStrike, AnArrowStrikesOnlyItsFirstEnemy) {
    routeStrikes();
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->setMp(0);
    // Both enemies stand at the same height, 100 pixels apart, so an arrow that didn't stop at the
    // first would go on into the second.
    auto near = makeActor(420, 360);
    auto far = makeActor(520, 360);
    for (auto& enemy : {near, far}) enemy->image()->body().setCollisionType("ENEMY");
    auto& pool = static_cast<attackeffect_elfarcher&>(*hero->nodes().attackEffectPool);
    // The attack is set before the effect is shown, because the pool takes its attack record at
    // the moment of the request.
    hero->setAttack("jumpAtk");
    pool.showAttackEffect("jumpatk");  // one arrow
    ms(600);
    EXPECT_EQ(near->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty()) << "the arrow vanished at its first enemy";
    EXPECT_EQ(hero->mp(), 2);
    EXPECT_GT(hero->hudFeed().hyperPoint(), 0);
    EXPECT_EQ(pool.inUseCount(), 0);
}

// The counterpart without an enemy: the arrow still returns to the pool within 600 ms, but MP
// stays at 0. The gain in the test before therefore comes from the strike, not from firing.
TEST_F(ArrowStrike, AnArrowThatReachesTheEndOfItsFlightGivesNothing) {
    routeStrikes();
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->setMp(0);
    hero->setAttack("jumpAtk");
    hero->nodes().attackEffectPool->showAttackEffect("jumpatk");
    ms(600);
    EXPECT_EQ(hero->mp(), 0);
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), 0);
}

TEST_F(ArrowStrike, ACoilBulletIsUnseenButStrikesAndPaysLikeAnArrow) {
    routeStrikes();
    auto hero = makeHero<Coil>(20004);
    hero->run();
    hero->setMp(0);
    auto enemy = makeActor(420, 360);
    enemy->image()->body().setCollisionType("ENEMY");
    auto& pool = static_cast<CoilAttackEffect&>(*hero->nodes().attackEffectPool);
    hero->setAttack("jumpAtk");
    EffectSprite* bullet = pool.showAttackEffect("jumpatk");
    ms(100);
    // Looked at after 100 ms and again after 200 ms, which brackets the flash's end at 150 ms.
    EXPECT_TRUE(pool.gunEff()->sprite->isVisible()) << "the muzzle flash";
    ms(100);
    EXPECT_FALSE(pool.gunEff()->sprite->isVisible()) << "150 ms";
    EXPECT_TRUE(bullet->sprite->isVisible());
    // The bullet is hidden by an alpha of 0 while it still counts as visible, so both properties
    // are checked.
    EXPECT_EQ(bullet->sprite->alpha(), 0);
    ms(400);
    EXPECT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(hero->mp(), 2);
}

TEST_F(ArrowStrike, TheLightTrapSitsAtItsPlaceAndStrikesEachEntryFor5000Ms) {
    routeStrikes();
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->setPos(300, std::nullopt);
    auto enemy = makeActor(900, 400);
    enemy->image()->body().setCollisionType("ENEMY");
    hero->setAttack("skill2");
    auto& pool = static_cast<attackeffect_elfarcher&>(*hero->nodes().attackEffectPool);
    pool.showAttackEffect("skill2");
    ms(300);
    ASSERT_EQ(pool.traps().size(), 4u);
    for (auto* trap : pool.traps()) {
        EXPECT_EQ(trap->sprite->x(), 600);
        EXPECT_EQ(trap->sprite->y(), 400);
        EXPECT_TRUE(trap->sprite->isVisible());
    }
    // Of the four trap sprites, the body is looked for on the last one.
    EXPECT_TRUE(world.hasBody(*pool.traps()[3]->sprite));
    // The enemy has to leave before it can be struck again, since a new contact begins only after
    // the old one has ended. The 100 ms waits give the physics steps time to see each move.
    for (int entry = 0; entry < 2; ++entry) {
        enemy->image()->setPosition(620, 400);  // in
        ms(100);
        enemy->image()->setPosition(900, 400);  // out
        ms(100);
    }
    EXPECT_EQ(enemy->hits.size(), 2u) << "once per entry";
    // With the 300 and 400 ms already spent, 5700 ms have now passed since the trap was requested,
    // well past its 5000.
    ms(5000);
    for (auto* trap : pool.traps()) EXPECT_FALSE(trap->sprite->isVisible());
    // Moving the enemy back to the same place proves the body is gone too, not just the picture.
    enemy->image()->setPosition(620, 400);
    ms(100);
    EXPECT_EQ(enemy->hits.size(), 2u) << "gone after 5000 ms";
}

TEST_F(ArrowStrike, PauseHoldsArrowsInFlightAndLeavesOtherTweensAlone) {
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->setAttack("jumpAtk");
    EffectSprite* arrow = hero->nodes().attackEffectPool->showAttackEffect("jumpatk");
    auto other = std::make_shared<plat::Group>();
    plat::TweenParams slide;
    slide.values = {{plat::TweenProperty::X, 500}};
    slide.time = 1000;
    // This tween belongs to the app's lifetime rather than to the pool, which makes it the
    // control: it has to keep moving during the pause.
    runtime.app().tweens().to(runtime.app().lifetime(), other, slide);
    ms(250);
    hero->pause();
    const double held = arrow->sprite->x();
    const double before = other->x();
    ms(300);
    EXPECT_EQ(arrow->sprite->x(), held);
    EXPECT_GT(other->x(), before) << "the pool pauses only its own tweens";
    hero->resume();
    // The arrow has now had 250 + 400 = 650 ms of flight. The 300 ms of pause don't count.
    ms(400);
    EXPECT_FALSE(arrow->onUse) << "the flight finished after the resume";
}

}  // namespace
}  // namespace ov
