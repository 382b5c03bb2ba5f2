// On the real physics world: an Elfarcher arrow flies into two enemies in a
// row and strikes only the first, which gives the hero its MP and hyper points.

#include <gtest/gtest.h>

#include "actors/effects/attackeffect_elfarcher.h"
#include "actors/heroes/elfarcher.h"
#include "battle/collision/collisiontype.h"
#include "platform/physics/physics_world.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov {
namespace {

using testing::HeroTest;

class ArrowStrike : public HeroTest {
protected:
    // A stand-in for the contact dispatch: an attack effect touching an enemy body strikes it.
    void routeStrikes() {
        world.addContactListener([this](const plat::ContactEvent& event) {
            if (event.phase != plat::ContactPhase::Began) return;
            for (auto [a, b] : {std::pair{event.object1, event.object2}, std::pair{event.object2, event.object1}}) {
                if (collisiontype::categoryOf(*a) != collisiontype::ATTACKEFFECT) continue;
                if (collisiontype::categoryOf(*b) != collisiontype::ENEMY) continue;
                auto source = a->ownerAs<StrikeSource>();
                auto target = b->ownerAs<HitTarget>();
                if (!source || !target) continue;
                combatResult result;
                result.damage = static_cast<int>(source->getAttackInfo(*a).minDmg);
                result.hyperCharge = 1;
                if (target->hit(result)) source->attacked(result, *a);
            }
        });
    }
};

TEST_F(ArrowStrike, AnArrowStrikesOnlyItsFirstEnemy) {
    routeStrikes();
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->mp = 0;
    auto near = makeActor(420, 360);
    auto far = makeActor(520, 360);
    for (auto& enemy : {near, far}) enemy->image->setCollisionType("ENEMY");
    auto& pool = static_cast<attackeffect_elfarcher&>(*hero->attackEffectPool);
    hero->setAttack("jumpAtk");
    pool.showAttackEffect("jumpatk");  // one arrow
    ms(600);
    EXPECT_EQ(near->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty()) << "the arrow vanished at its first enemy";
    EXPECT_EQ(hero->mp, 2);
    EXPECT_GT(hero->hyperPoint, 0);
    EXPECT_EQ(pool.inUseCount(), 0);
}

TEST_F(ArrowStrike, AnArrowThatReachesTheEndOfItsFlightGivesNothing) {
    routeStrikes();
    auto hero = makeHero<Elfarcher>(20002);
    hero->run();
    hero->mp = 0;
    hero->setAttack("jumpAtk");
    hero->attackEffectPool->showAttackEffect("jumpatk");
    ms(600);
    EXPECT_EQ(hero->mp, 0);
    EXPECT_EQ(hero->attackEffectPool->inUseCount(), 0);
}

}  // namespace
}  // namespace ov
