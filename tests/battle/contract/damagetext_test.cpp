/*
 * Checks floating damage numbers on three counts: which glyph frames a result selects, how its
 * group moves over time, and how slots are taken and freed. A test calls initialize with an owner
 * image, passes a result to on, then moves the clock with ms and reads the slot. The owner sets
 * the look: a hero's number carries a minus glyph, is smaller and drifts left.
 */
#include <gtest/gtest.h>

#include "battle/contract/damagetext.h"
#include "tests/battle/effects/effects_fixture.h"

namespace ov {
namespace {

combatResult damageOf(int damage, bool critical = false) {
    combatResult r;
    r.damage = damage;
    r.ifCritical = critical;
    return r;
}

class DamageNumbers : public testing::EffectsTest {
protected:
    std::vector<std::string> shown(const damagetext& text, int slot) {
        std::vector<std::string> frames;
        const auto& s = text.slots()[slot];
        for (int i = 0; i < damagetext::kGlyphs; ++i) {
            // Counting visible glyphs only means a digit left showing from an earlier, longer
            // number would appear as an extra frame.
            if (s.glyphs[i]->isVisible()) frames.push_back(text.frameName(slot, i));
        }
        return frames;
    }
    damagetext numbers{runtime.app(), draws};
};

TEST_F(DamageNumbers, GlyphFramesByOwnerLookAndTone) {
    struct Case {
        const char* name;
        bool hero;
        combatResult result;
        std::vector<std::string> dark, bright;
    };
    // Eight glyphs is the most a number shows: 123456789 loses its 9, and a hero's minus takes one
    // place, so 12345678 ends at 7. An empty bright list skips the second check.
    const Case cases[] = {
        {"hero",
         true,
         damageOf(57),
         {"num_atkminus_m", "num_atkminus_5", "num_atkminus_7"},
         {"num_atkminus_m", "num_atkminus_5", "num_atkminus_7"}},
        {"hero critical",
         true,
         damageOf(8, true),
         {"num_atkminus_m", "num_atkminus_8"},
         {"num_atkminus_m", "num_atkminus_8"}},
        {"enemy",
         false,
         damageOf(305),
         {"num_shotd_3", "num_shotd_0", "num_shotd_5"},
         {"num_shot_3", "num_shot_0", "num_shot_5"}},
        {"enemy critical",
         false,
         damageOf(41, true),
         {"num_shotd_cri_4", "num_shotd_cri_1"},
         {"num_shot_cri_4", "num_shot_cri_1"}},
        {"enemy, 9 digits",
         false,
         damageOf(123456789),
         {"num_shotd_1", "num_shotd_2", "num_shotd_3", "num_shotd_4", "num_shotd_5", "num_shotd_6", "num_shotd_7",
          "num_shotd_8"},
         {}},
        {"hero, 8 digits",
         true,
         damageOf(12345678),
         {"num_atkminus_m", "num_atkminus_1", "num_atkminus_2", "num_atkminus_3", "num_atkminus_4", "num_atkminus_5",
          "num_atkminus_6", "num_atkminus_7"},
         {}},
    };
    for (const auto& c : cases) {
        damagetext n{runtime.app(), draws};
        n.initialize(layers, *ownerImage(400, 300, c.hero));
        n.on(c.result);
        EXPECT_EQ(shown(n, 0), c.dark) << c.name;
        // By 170 ms an enemy number has changed from num_shotd to num_shot frames, while a hero's
        // stay the same.
        ms(170);
        if (!c.bright.empty()) {
            EXPECT_EQ(shown(n, 0), c.bright) << c.name;
        }
        n.removeAll();
    }
}

TEST_F(DamageNumbers, NormalNumberPopsThenDriftsAndFalls) {
    numbers.initialize(layers, *ownerImage(400, 300, false));
    draws.push(20);  // the drift's random part
    numbers.on(damageOf(12));
    const auto& group = *numbers.slots()[0].group;
    EXPECT_EQ(group.x(), 400);
    // The number starts 100 above the image's y of 300, squashed to half its width scale.
    EXPECT_EQ(group.y(), 200);
    EXPECT_EQ(group.xScale(), 0.7);
    EXPECT_EQ(group.yScale(), 0.35);
    EXPECT_EQ(numbers.slots()[0].glyphs[1]->x(), 40);
    ms(150);
    // The pop takes 150 ms and moves it 30 right and 60 up.
    EXPECT_NEAR(group.x(), 430, 1e-6);
    EXPECT_NEAR(group.y(), 140, 1e-6);
    EXPECT_NEAR(group.xScale(), 0.7, 1e-6);
    ms(320);
    // The next 320 ms add 60 to the right and 180 down: 140 + 180 = 320.
    EXPECT_NEAR(group.x(), 490, 1e-6);
    EXPECT_NEAR(group.y(), 320, 1e-6);
    EXPECT_NEAR(group.xScale(), 1.12, 1e-6);
    ms(50);
    EXPECT_FALSE(numbers.slots()[0].onUse);
    EXPECT_FALSE(group.isVisible());
}

TEST_F(DamageNumbers, CriticalNumberRisesHigherAndWaitsBeforeFalling) {
    numbers.initialize(layers, *ownerImage(400, 300, true));
    numbers.on(damageOf(99, true));
    const auto& group = *numbers.slots()[0].group;
    ms(150);
    EXPECT_NEAR(group.x(), 400 - 6, 1e-6);  // 30 x -0.2
    EXPECT_NEAR(group.y(), 200 - 78, 1e-6);  // 130 x 0.6
    EXPECT_NEAR(group.xScale(), 1.4 * 0.6, 1e-6);
    ms(180);
    EXPECT_NEAR(group.y(), 122, 1e-6);  // still held
    ms(400);
    // The hero's factor of 0.6 applies to the rise and the scale but not to the fall, which is 180
    // here (122 to 302) as for the enemy number.
    EXPECT_NEAR(group.y(), 302, 1e-6);
    EXPECT_NEAR(group.xScale(), 1.12 * 0.6, 1e-6);
}

TEST_F(DamageNumbers, The31stNumberTakesOverTheFirstSlot) {
    numbers.initialize(layers, *ownerImage(400, 300, false));
    // No time passes between these calls, so no slot frees itself and the numbers fill the whole
    // pool.
    for (int i = 1; i <= 30; ++i) numbers.on(damageOf(i));
    for (const auto& s : numbers.slots()) EXPECT_TRUE(s.onUse);
    numbers.on(damageOf(7777));
    EXPECT_EQ(shown(numbers, 0),
              (std::vector<std::string>{"num_shotd_7", "num_shotd_7", "num_shotd_7", "num_shotd_7"}));
    // The newest number is untouched; only the oldest gives way.
    EXPECT_EQ(shown(numbers, 29), (std::vector<std::string>{"num_shotd_3", "num_shotd_0"}));
}

TEST_F(DamageNumbers, AllOffHidesTheGroupUntilTheNextNumber) {
    numbers.initialize(layers, *ownerImage(400, 300, false));
    numbers.on(damageOf(5));
    numbers.allOff();
    EXPECT_FALSE(numbers.display_obj()->isVisible());
    // A normal number is gone after 520 ms, so by 600 ms its slot must be free even though the
    // group was hidden meanwhile.
    ms(600);
    EXPECT_FALSE(numbers.slots()[0].onUse);
    numbers.on(damageOf(6));
    EXPECT_TRUE(numbers.display_obj()->isVisible());
    EXPECT_EQ(layers.findObjLayer(*numbers.display_obj()), "enemy_hitEffect");
}

}  // namespace
}  // namespace ov
