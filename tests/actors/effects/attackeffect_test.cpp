// The attack-effect pool: a sprite's way from free to released, early
// removal, cancelling, exhaustion, and the record it carries.

#include <gtest/gtest.h>

#include "actors/effects/attackeffect.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "tests/actors/base/actor_fixture.h"

namespace ov {
namespace {

using testing::ActorTest;

// Stands in for the hero and records what the pool reports. A test can change damage midway to see
// when the pool asks for it.
class TestOwner : public EffectOwner {
public:
    // Effects are placed from this point plus the table's adjust: (300 + 40, 380 - 70) = (340,
    // 310).
    plat::Point effectOrigin() const override { return {300, 380}; }
    attackInfo effectAttackInfo() override {
        attackInfo info;
        info.minDmg = damage;
        info.maxDmg = damage;
        return info;
    }
    void attacked(const combatResult& result) override { accepted.push_back(result.damage); }
    void effectEnded(const std::string& name) override { ended.push_back(name); }

    double damage = 10;
    std::vector<int> accepted;
    std::vector<std::string> ended;
};

// Sequences on the Berserker's effect sheet: "slash" plays 3 frames in 300 ms, "loop" loops.
EffectTable testTable() {
    EffectTable t;
    t.imageSheet = "images/character/berserker_attackeffect.png";
    t.imageSheetAtlas = "imageAtlases.berserker_attackeffect";
    plat::SpriteSequence slash, loop;
    slash.name = "slash", slash.start = 1, slash.count = 3, slash.time = 300, slash.loopCount = 1;
    loop.name = "loop", loop.start = 4, loop.count = 2, loop.time = 200, loop.loopCount = 0;
    t.sequence = {slash, loop};
    // Corner coordinates in x, y pairs: a square of 100 by 100 around the sprite's centre.
    const std::vector<double> box = {-50, -50, 50, -50, 50, 50, -50, 50};
    // Returns the new entry by reference, so each call below can set the one option in which its
    // effect differs.
    auto add = [&](const std::string& name, const std::string& sequence) -> EffectAnimation& {
        EffectAnimation& a = t.animation[name];
        a.name = sequence;
        // The linger in ms: how long the sprite stays on its last frame after its sequence ends.
        a.frame = 100;
        t.scale[name] = {2, 3};
        t.physics[name] = box;
        t.adjust[name] = {40, -70};
        return a;
    };
    add("slash", "slash");
    add("delayed", "slash").delayBefore = 200;
    // 400 ms is longer than the 300 ms sequence, so this body arrives only after the sequence has
    // ended.
    add("lateBody", "slash").physicsDelay = 400;
    add("loop", "loop");
    add("keep", "slash").noCancel = true;
    add("plain", "slash").noPhysics = true;
    return t;
}

class Pool : public ActorTest {
protected:
    Pool() {
        pool = std::make_shared<attackEffect>(context, testTable());
        pool->initialize(&layers, owner);
    }
    // Runs while the owner, the layers and the world still exist, so the pool can take its sprites
    // and bodies out of them.
    ~Pool() override { pool->removeAll(); }

    bool hasBody(EffectSprite& e) { return world.hasBody(*e.sprite); }
    static constexpr double kFrame = 1000.0 / 60;

    // Declared before the pool, so it is destroyed after it; the pool reports to this object by
    // reference.
    TestOwner owner;
    std::shared_ptr<attackEffect> pool;
};

// Follows one sprite along its timeline: hidden until 200 ms, playing until 500, lingering until
// 600, then released. The extra frames absorb the rounding of timers to whole frames.
TEST_F(Pool, ASpriteIsShownStrikesEndsLingersAndIsReleased) {
    EffectSprite* e = pool->showAttackEffect("delayed");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->onUse);
    EXPECT_FALSE(e->sprite->isVisible());
    EXPECT_EQ(e->sprite->x(), 340);
    EXPECT_EQ(e->sprite->y(), 310);
    EXPECT_EQ(e->sprite->xScale(), 2);
    ms(200);
    EXPECT_TRUE(e->sprite->isVisible()) << "after delayBefore";
    // The body isn't expected at once with the picture; two frames are left for it to arrive.
    ms(2 * kFrame);
    EXPECT_TRUE(hasBody(*e));
    ms(300);
    EXPECT_TRUE(e->effectRemoved);
    EXPECT_FALSE(hasBody(*e)) << "the body goes with the sequence's end";
    EXPECT_TRUE(e->sprite->isVisible()) << "lingering on the last frame";
    // The owner is told at the release, not when the sequence ends, so nothing is recorded yet.
    EXPECT_TRUE(owner.ended.empty());
    ms(100 + kFrame);
    EXPECT_FALSE(e->sprite->isVisible());
    EXPECT_FALSE(e->onUse);
    EXPECT_EQ(owner.ended, (std::vector<std::string>{"delayed"}));
}

TEST_F(Pool, ALateBodyStillComesAndLastsTheLingerOnly) {
    EffectSprite* e = pool->showAttackEffect("lateBody");
    // At 330 ms the 300 ms sequence has ended but the 400 ms body delay hasn't. The end of the
    // sequence must not cancel that delay.
    ms(330);
    EXPECT_TRUE(e->effectRemoved);
    EXPECT_FALSE(hasBody(*e));
    ms(100);
    EXPECT_TRUE(hasBody(*e)) << "400 ms after showing";
    ms(100);
    EXPECT_FALSE(hasBody(*e));
}

// A loopCount of 0 repeats without end, so no sequence end ever releases the sprite; disappear has
// to. That way out doesn't call effectEnded.
TEST_F(Pool, LoopingSpritesStayUntilTheyDisappearWithoutEffectEnded) {
    EffectSprite* e = pool->showAttackEffect("loop");
    ms(2000);
    EXPECT_TRUE(e->sprite->isVisible());
    EXPECT_TRUE(hasBody(*e));
    pool->disappear(*e);
    EXPECT_TRUE(e->sprite->isVisible()) << "disappear works 1 ms later";
    // One frame, about 16.7 ms, is enough for the 1 ms delay to run out.
    ms(kFrame);
    EXPECT_FALSE(e->sprite->isVisible());
    EXPECT_FALSE(hasBody(*e));
    EXPECT_FALSE(e->onUse);
    ms(1000);
    EXPECT_TRUE(owner.ended.empty());
}

TEST_F(Pool, CancelLeavesNoCancelEffectsToTheirEnd) {
    EffectSprite* kept = pool->showAttackEffect("keep");
    EffectSprite* gone = pool->showAttackEffect("slash");
    ms(50);
    pool->cancelEffect();
    ms(kFrame);
    EXPECT_FALSE(gone->onUse);
    EXPECT_TRUE(kept->onUse);
    // The kept effect needs 300 + 100 = 400 ms and has had about 567 by now. The cancelled one is
    // missing from the list, so cancelling doesn't report an end.
    ms(500);
    EXPECT_EQ(owner.ended, (std::vector<std::string>{"keep"}));
}

TEST_F(Pool, AnExhaustedPoolOvertakesTheFirstSpriteWithoutItsOldTimers) {
    std::vector<EffectSprite*> shown;
    // Takes every sprite of the pool, so the next request finds none free.
    for (int i = 0; i < attackEffect::kPoolSize; ++i) shown.push_back(pool->showAttackEffect("slash"));
    ms(250);
    owner.damage = 99;
    EffectSprite* again = pool->showAttackEffect("loop");
    EXPECT_EQ(again, shown.front());
    EXPECT_EQ(again->info.minDmg, 99);
    // 750 ms after the first shows, past their 400 ms of sequence and linger.
    ms(500);
    // The first show's linger would have released it by now and reported "slash".
    EXPECT_TRUE(again->onUse);
    EXPECT_TRUE(again->sprite->isVisible());
    // The 14 sprites that weren't overtaken ended normally. A fifteenth entry would mean the first
    // sprite's old timer had survived its reuse.
    EXPECT_EQ(owner.ended.size(), 14u);
}

// The sprite keeps the record it was shown with: raising the damage to 500 afterwards still leaves
// 10. The pool hands an accepted result on to its owner.
TEST_F(Pool, TheRecordIsTakenWhenTheEffectIsRequested) {
    EffectSprite* e = pool->showAttackEffect("slash");
    owner.damage = 500;
    EXPECT_EQ(pool->getAttackInfo(*e->sprite).minDmg, 10);
    combatResult r;
    r.damage = 7;
    pool->attacked(r, *e->sprite);
    EXPECT_EQ(owner.accepted, (std::vector<int>{7}));
    EXPECT_FALSE(pool->getConditionInfo(1).has_value());
}

TEST_F(Pool, NoPhysicsAndFlipAndUnknownNames) {
    EffectSprite* e = pool->showAttackEffect("plain");
    ms(100);
    EXPECT_FALSE(hasBody(*e));
    // Turning negates the table's x offset in place, so the sprite lands at 300 - 40 = 260 with
    // its x scale mirrored.
    pool->setFlip(true);
    EffectSprite* flipped = pool->showAttackEffect("slash");
    EXPECT_EQ(flipped->sprite->x(), 260);
    EXPECT_EQ(flipped->sprite->xScale(), -2);
    // A second call with the same value turns -40 back into 40. Callers must therefore call it
    // only on a real change of direction.
    pool->setFlip(true);
    EXPECT_EQ(pool->table().adjust.at("slash").x, 40) << "every call changes the sign";
    try {
        pool->showAttackEffect("nothing");
        ADD_FAILURE();
    } catch (const plat::ScriptError& error) {
        // The name and the message are joined without a space, and the searched text follows that
        // exactly.
        EXPECT_NE(std::string(error.what()).find("nothingis not exist on "), std::string::npos);
    }
}

TEST_F(Pool, PauseHoldsTheShowAndResumePlaysEverySprite) {
    EffectSprite* e = pool->showAttackEffect("delayed");
    ms(100);
    pool->pause();
    ms(1000);
    EXPECT_FALSE(e->sprite->isVisible());
    pool->resume();
    // 100 of the 200 ms delay ran before the pause, and the paused 1000 ms don't count. The
    // remaining 100 and one frame bring the sprite up.
    ms(100 + kFrame);
    EXPECT_TRUE(e->sprite->isVisible());
    EXPECT_FALSE(pool->sprites()[5]->sprite->isVisible()) << "free sprites play hidden";
    EXPECT_TRUE(pool->sprites()[5]->sprite->isPlaying());
}

// The backdrop sits in a layer of its own, apart from the group that holds the effect sprites, and
// is shown and hidden by hand.
TEST_F(Pool, TheBackdropIsInTheBlackoutLayer) {
    EXPECT_FALSE(pool->blackBg()->isVisible());
    pool->showBlackBg();
    EXPECT_TRUE(pool->blackBg()->isVisible());
    EXPECT_EQ(layers.findObjLayer(*pool->blackBg()), "blackout");
    EXPECT_EQ(layers.findObjLayer(*pool->display_obj()), "pc_attackEffect");
    pool->hideBlackBg();
    EXPECT_FALSE(pool->blackBg()->isVisible());
}

}  // namespace
}  // namespace ov
