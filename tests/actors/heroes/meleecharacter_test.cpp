// The melee base: the four-step combo, jump attacks per window, and the MP a
// connected swing pays, once.

#include <gtest/gtest.h>

#include "actors/heroes/zuzur.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov {
namespace {

using testing::HeroTest;
using Melee = HeroTest;

// What a swing reports for one struck enemy. Passing it to attacked() by hand replaces a real
// collision, so the tests decide exactly which swing connects.
combatResult connected() {
    combatResult r;
    r.hyperCharge = 1;
    return r;
}

TEST_F(Melee, FivePressesGiveFourStepsThenNothing) {
    auto hero = makeHero(20001);
    hero->run();
    std::vector<int> steps;
    // No time passes between the presses, so a step does not have to wait for the pose before it.
    // The fifth press finds the combo used up and returns step 0.
    for (int i = 0; i < 5; ++i) steps.push_back(hero->attack().step);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), 4) << "each step cancels the one before, 1 ms later";
    ms(20);
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), 1);
    // Once the last pose is over the combo starts afresh, so the next press is step 1 again.
    ms(1000);
    EXPECT_EQ(hero->state(), HeroState::run) << "the fourth pose completes";
    EXPECT_EQ(hero->attack().step, 1);
}

// A connected swing is worth 2 MP however many enemies it struck. Two connected swings give 4,
// although six hits were reported.
TEST_F(Melee, AConnectedSwingPaysOnceAtTheNextSwingOrAtItsEnd) {
    struct Case {
        const char* what;
        std::vector<bool> connects;  // per swing, pressed back to back
        double mp;
    } cases[] = {
        {"step 1 connects, step 2 pressed, step 2 connects and ends", {true, true}, 4},
        {"nothing connects", {false, false, false}, 0},
        {"only the last connects", {false, false, true}, 2},
    };
    for (const Case& c : cases) {
        auto hero = makeHero(20001);
        hero->run();
        // With MP at zero, the final value is exactly what the swings paid.
        hero->setMp(0);
        for (bool hit : c.connects) {
            hero->attack();
            if (hit) {
                // Three enemies struck by one swing.
                for (int i = 0; i < 3; ++i) hero->attacked(connected());
            }
            ms(100);
        }
        // The last swing has no successor to settle it, so its payment comes when its pose ends.
        ms(1500);
        EXPECT_EQ(hero->state(), HeroState::run) << c.what;
        EXPECT_EQ(hero->mp(), c.mp) << c.what;
    }
}

TEST_F(Melee, AJumpAfterAConnectedSwingStillPaysOnce) {
    auto hero = makeHero(20001);
    hero->start();
    context.positionUpdater().run();
    hero->run();
    hero->setMp(0);
    hero->attack();
    // The payment is still open when the jump interrupts the swing. Several end callbacks follow,
    // and the first one must use it up, or MP would exceed 2.
    hero->attacked(connected());
    ASSERT_TRUE(hero->jump());
    ms(2000);  // the swing's end callback runs at every pose end in the air, and at landing
    EXPECT_EQ(hero->state(), HeroState::run);
    EXPECT_EQ(hero->mp(), 2);
}

TEST_F(Melee, ThreeJumpAttacksPerJumpEachInItsWindow) {
    auto hero = makeHero(20001);
    hero->start();
    context.positionUpdater().run();
    hero->run();
    hero->setMp(0);
    ASSERT_TRUE(hero->jump());
    EXPECT_EQ(hero->attack().state, HeroState::jumpAttack);
    // Reported within the first window, so only that jump attack has something to pay. The two
    // later ones miss and MP stays at 2.
    hero->attacked(connected());
    EXPECT_FALSE(hero->attack()) << "one per window";
    // Each wait of 210 ms carries the hero past the current window, which both settles the attack
    // and allows the next one.
    ms(210);
    EXPECT_EQ(hero->mp(), 2) << "paid when its window ends";
    EXPECT_EQ(hero->state(), HeroState::jump);
    EXPECT_EQ(hero->attack().state, HeroState::jumpAttack);
    ms(210);
    EXPECT_EQ(hero->attack().state, HeroState::jumpAttack);
    ms(210);
    EXPECT_EQ(hero->mp(), 2) << "misses pay nothing";
    // The fourth press is not refused like a second press inside a window: it returns a result
    // with state jump. The unchanged count proves that no effect was started.
    const int shown = hero->nodes().attackEffectPool->inUseCount();
    EXPECT_EQ(hero->attack().state, HeroState::jump) << "a fourth shows nothing";
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), shown);
    ASSERT_TRUE(hero->jump());
    EXPECT_EQ(hero->moves().jumpAtkAbleCount, 3) << "an air jump gives three again";
}

TEST_F(Melee, RefusedSkillsAndJumpsLeaveEffectsAlone) {
    auto hero = makeHero(20001);
    hero->run();
    hero->attack();
    ms(20);
    ASSERT_EQ(hero->nodes().attackEffectPool->inUseCount(), 1);
    // Skill 1 is refused for want of MP and the jump below for want of its counter. Neither may
    // cancel the swing effect, which an accepted input does.
    hero->setMp(0);
    EXPECT_FALSE(hero->skill(1));
    HeroMoves moves = hero->moves();
    moves.jumpAble = 0;
    hero->setMoves(moves);
    hero->setState(HeroState::jump);
    EXPECT_FALSE(hero->jump());
    ms(20);
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), 1);
    hero->setState(HeroState::run);
    hero->setMp(200);
    ASSERT_TRUE(hero->skill(2));
    // Gives the cancelled swing time to return its effect. The count is 1 before and after, but it
    // now stands for the skill's effect.
    ms(20);
    EXPECT_EQ(hero->nodes().attackEffectPool->inUseCount(), 1) << "the swing went, the skill's effect came";
}

}  // namespace
}  // namespace ov
