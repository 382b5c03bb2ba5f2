/*
 * Pins the damage formula by replacing chance with a script: Draws answers the random questions in
 * a fixed order, so a test chooses which rolls succeed and what raw damage comes out. plainAttack
 * and plainDefender form a neutral pair that yields 1000 when no roll hits, and a test changes
 * just the fields it is about, so a different result points at those fields. damageOf serves tests
 * that want only the number; tests that inspect the requested ranges keep their own Draws and call
 * combat directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/combat/combatsystem.h"

namespace ov {
namespace {

using combatsystem::combat;

constexpr int kHit = 1;  // a draw every positive rate accepts
constexpr int kMiss = 10000;  // a draw only a rate above 100 accepts

// Scripted draws that also remember every range asked.
class Draws : public plat::Random {
public:
    Draws(std::vector<int> values) : values_(std::move(values)) {}
    // Answers in the order given, held inside the asked range; once the script is used up it
    // returns a, the first bound. The clamp lets a test script 999 for a range of 120 to 130 and
    // get 130.
    int range(int a, int b) override {
        // Stored as the caller passed it, before sorting, so a test can tell (100, 150) from (150,
        // 100).
        asked.push_back({a, b});
        int v = next_ < values_.size() ? values_[next_++] : a;
        // std::clamp needs its lower bound first, so the bounds are sorted here in case they
        // arrive reversed.
        return std::clamp(v, std::min(a, b), std::max(a, b));
    }
    void seed(std::uint32_t) override {}
    std::vector<std::pair<int, int>> asked;

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

// Pierce, resist, critical, guard: each hit or missed; then the raw damage.
Draws script(bool pierce, bool resist, bool critical, bool guard, int raw) {
    // This order must match the order in which combat draws, or a test of resist would exercise
    // pierce. Misses are scripted too, since a failed roll also uses up one value.
    return Draws({pierce ? kHit : kMiss, resist ? kHit : kMiss, critical ? kHit : kMiss, guard ? kHit : kMiss, raw});
}

attackInfo plainAttack() {
    // Equal bounds fix the raw damage at 1000 whatever the script holds. Rates of 50 put the roll
    // limit at 5000, so kHit (1) passes and kMiss (10000) fails.
    attackInfo a;
    a.minDmg = 1000;
    a.maxDmg = 1000;
    a.physicalPierceRate = 50;
    a.magicalPierceRate = 50;
    a.criticalRate = 50;
    return a;
}

hitInfo plainDefender() {
    hitInfo h;
    h.physicalResistRate = 50;
    h.magicalResistRate = 50;
    h.autoGuardRate = 50;
    return h;
}

// Taking the script by value gives combat a named object to draw from even when the caller passes
// a temporary; the record of asked ranges is lost with it.
int damageOf(const attackInfo& a, const hitInfo& h, Draws draws) { return combat(a, h, draws).damage; }

TEST(CombatElements, SixBySixMatrix) {
    // rows: attacker none, dark, light, earth, water, fire; columns: defender in the same order
    const double expected[6][6] = {
        {1, 1, 1, 1, 1, 1},   {1, 1, 2, 1, 1, 1},   {1, 2, 1, 1, 1, 1},
        {1, 1, 1, 1, 2, 0.5}, {1, 1, 1, 0.5, 1, 2}, {1, 1, 1, 2, 0.5, 1},
    };
    for (int a = 0; a < 6; ++a) {
        for (int d = 0; d < 6; ++d) {
            // Earth against water is 2 but water against earth is 0.5, so swapping attacker and
            // defender shows up here.
            EXPECT_EQ(combatsystem::elementMultiplier(a, d), expected[a][d]) << a << " vs " << d;
            attackInfo attack = plainAttack();
            attack.element = a;
            hitInfo hit = plainDefender();
            hit.element = d;
            // 500, 1000 and 2000 are exact in a double, so the int damage needs no tolerance.
            EXPECT_EQ(damageOf(attack, hit, script(false, false, false, false, 1000)), 1000 * expected[a][d])
                << a << " vs " << d;
        }
    }
}

TEST(CombatRolls, SucceedBelowRateTimesHundred) {
    // A roll succeeds when draw < rate x 100: 12.5 gives a limit of 1250, so 1249 passes and 1250
    // fails. At a rate of 100 the draw 10000 still fails.
    struct Case {
        double rate;
        int draw;
        bool success;
    } cases[] = {{0, 1, false},      {-5, 1, false},     {100, 10000, false}, {100, 9999, true},
                 {101, 10000, true}, {12.5, 1249, true}, {12.5, 1250, false}};
    for (const auto& c : cases) {
        Draws draws({c.draw});
        EXPECT_EQ(combatsystem::roll(draws, c.rate), c.success) << c.rate << " " << c.draw;
        EXPECT_EQ(draws.asked.front(), std::make_pair(1, 10000));
    }
}

TEST(CombatFormula, GoldenCases) {
    struct Case {
        const char* name;
        std::function<void(attackInfo&, hitInfo&)> setup;
        bool pierce, resist, critical;
        int expected;
    };
    // Expected values follow raw x 6000 / (6000 + defence), rounded to the nearest whole number.
    // Pierce leaves a fifth of the defence (6000 / 7200 = 0.833), resist doubles it (6000 / 18000
    // = 0.333), and both together turn 6000 into 2400 (6000 / 8400 = 0.714).
    const Case cases[] = {
        {"plain", [](attackInfo&, hitInfo&) {}, false, false, false, 1000},
        {"defence 6000 halves", [](attackInfo&, hitInfo& h) { h.physicalDefense = 6000; }, false, false, false, 500},
        {"guard break after the curve",
         [](attackInfo& a, hitInfo& h) { h.physicalDefense = 6000, a.guardBreakAtt = 100; }, false, false, false, 600},
        {"status multipliers",
         [](attackInfo& a, hitInfo& h) {
             // (500 + 10) x 1.3 x 0.3 = 198.9, rounded to 199. Adding the guard break after the
             // multipliers would give 205.
             h.physicalDefense = 6000, a.guardBreakAtt = 10, a.atkStatus = 1.3, h.defStatus = 0.3;
         },
         false, false, false, 199},
        {"attribute increase", [](attackInfo& a, hitInfo&) { a.attributeIncrease = 20; }, false, false, false, 1200},
        {"attribute increase 0", [](attackInfo& a, hitInfo&) { a.attributeIncrease = 0; }, false, false, false, 1000},
        {"element defence of the attack's element",
         [](attackInfo& a, hitInfo& h) {
             // Only the fire value counts: 1000 x (1 - 0.25) = 750. Reading the dark 90 would give
             // 100.
             a.element = kElementFire, h.fireDefenseIncrease = 25, h.darkDefenseIncrease = 90;
         },
         false, false, false, 750},
        {"no element, no element defence", [](attackInfo&, hitInfo& h) { h.fireDefenseIncrease = 25; }, false, false,
         false, 1000},
        {"pierce", [](attackInfo&, hitInfo& h) { h.physicalDefense = 6000; }, true, false, false, 833},
        {"resist", [](attackInfo&, hitInfo& h) { h.physicalDefense = 6000; }, false, true, false, 333},
        {"pierce and resist", [](attackInfo&, hitInfo& h) { h.physicalDefense = 6000; }, true, true, false, 714},
        {"magical reads magical defence",
         [](attackInfo& a, hitInfo& h) {
             // Physical defence is 0, so reading the wrong field would leave 1000.
             a.attackType = kMagicalAttack, h.magicalDefense = 6000, h.physicalDefense = 0;
         },
         false, false, false, 500},
        {"critical", [](attackInfo& a, hitInfo&) { a.criticalDmg = 50; }, false, false, true, 1500},
        {"boss bonus", [](attackInfo& a, hitInfo& h) { a.bossAttIncrease = 30, h.isBoss = true; }, false, false, false,
         1300},
        {"boss bonus needs a boss", [](attackInfo& a, hitInfo&) { a.bossAttIncrease = 30; }, false, false, false, 1000},
        {"weaken", [](attackInfo&, hitInfo& h) { h.conditions.weaken = true; }, false, false, false, 1300},
        {"weaken and skill-7 mark",
         [](attackInfo& a, hitInfo& h) {
             // The two bonuses multiply, 1000 x 1.3 x 2 = 2600; adding them would give 2300.
             h.conditions = {true, true, false}, a.skillId = 7;
         },
         false, false, false, 2600},
        {"skill-7 mark on another skill",
         [](attackInfo& a, hitInfo& h) { h.conditions.damageIncreaseOnSkill3 = true, a.skillId = 8; }, false, false,
         false, 1000},
        {"skill-11 mark", [](attackInfo& a, hitInfo& h) { h.conditions.damageIncreaseOnSkill1 = true, a.skillId = 11; },
         false, false, false, 1400},
        {"minimum 1", [](attackInfo& a, hitInfo& h) { a.minDmg = a.maxDmg = 0, h.physicalDefense = 100000; }, false,
         false, false, 1},
        {"everything",
         [](attackInfo& a, hitInfo& h) {
             // Pierce cuts the defence from 3000 to 600, so the curve gives 6000 / 6600. Light on
             // dark doubles that, the critical doubles it again and the boss bonus adds a tenth:
             // 1000 x 0.90909 x 4.4 = 4000.
             a.element = kElementLight, h.element = kElementDark, a.criticalDmg = 100, a.bossAttIncrease = 10;
             h.isBoss = true, h.physicalDefense = 3000;
         },
         true, false, true, 4000},
    };
    for (const auto& c : cases) {
        attackInfo a = plainAttack();
        hitInfo h = plainDefender();
        c.setup(a, h);
        EXPECT_EQ(damageOf(a, h, script(c.pierce, c.resist, c.critical, false, 1000)), c.expected) << c.name;
    }
}

// At -6000 the curve's divisor is zero and below that it is negative, so the plain formula has no
// usable value; the result must still lie between 1 and the raw 100.
TEST(CombatFormula, DefenceOfMinus6000OrLessStaysAWholeNumberOfAtLeastOne) {
    for (double defence : {-6000.0, -6001.0, -9000.0, -1e9}) {
        attackInfo a = plainAttack();
        a.minDmg = a.maxDmg = 100;
        hitInfo h = plainDefender();
        h.physicalDefense = defence;
        const int damage = damageOf(a, h, script(false, false, false, false, 100));
        EXPECT_GE(damage, 1) << defence;
        EXPECT_LE(damage, 100) << defence;
    }
    attackInfo a = plainAttack();
    hitInfo h = plainDefender();
    h.physicalDefense = -5999.9;  // the curve still has a value: a huge but finite, whole damage
    // 6000 / 0.1 is 60000, so 1000 raw comes to about 60 million, which a 32-bit int still holds.
    EXPECT_GT(damageOf(a, h, script(false, false, false, false, 1000)), 1000000);
}

TEST(CombatFormula, RawDamageIsOneDrawOfTheWholeRangeEitherWayRound) {
    attackInfo a = plainAttack();
    a.minDmg = 120.7, a.maxDmg = 130.9;
    // 999 lies above the range, so the clamp returns its top. Fractions of the bounds are dropped
    // before the draw: 120.7 and 130.9 ask for 120 to 130.
    Draws high = script(false, false, false, false, 999);
    EXPECT_EQ(combat(a, plainDefender(), high).damage, 130);
    EXPECT_EQ(high.asked.back(), std::make_pair(120, 130));

    // Reversed bounds must be asked in ascending order, and 0 clamps to the lower one.
    a.minDmg = 150, a.maxDmg = 100;
    Draws low = script(false, false, false, false, 0);
    EXPECT_EQ(combat(a, plainDefender(), low).damage, 100);
    EXPECT_EQ(low.asked.back(), std::make_pair(100, 150));
    EXPECT_EQ(low.asked.size(), 5u);
}

TEST(CombatFormula, FiveDrawsInTheirOrderWhateverTheOutcome) {
    attackInfo a = plainAttack();
    a.attackType = kMagicalAttack;
    a.physicalPierceRate = 0;  // magical reads the magical rate (50)
    hitInfo h = plainDefender();
    h.physicalResistRate = 0;
    Draws draws({kHit, kMiss, kHit, kHit, 1000});
    const combatResult r = combat(a, h, draws);
    EXPECT_EQ(draws.asked.size(), 5u);
    // kHit would fail at the physical rate of 0, so a pierce here shows that the magical rate was
    // read.
    EXPECT_TRUE(r.ifPierce);
    EXPECT_FALSE(r.ifResist);
    EXPECT_TRUE(r.ifCritical);
    EXPECT_TRUE(r.ifAutoGuard);
    EXPECT_EQ(r.damage, 1000);  // a guarded hit keeps its damage; the caller drops it
}

TEST(CombatFormula, PushAndStiffnessClampAndFieldsAreCopied) {
    attackInfo a = plainAttack();
    a.pushX = 2, a.pushY = 1, a.stiff = 300;
    a.hyperCharge = 3, a.skillId = 5, a.actionType = 2, a.obstacleDelete = "TRUE", a.fireballDelete = "TRUE";
    hitInfo h = plainDefender();
    h.resistX = 5, h.resistY = 4, h.resistStiff = 500;
    Draws draws = script(false, false, false, false, 1000);
    const combatResult r = combat(a, h, draws);
    // Only X may go negative: 2 - 5 stays -3, while 1 - 4 and 300 - 500 stop at 0.
    EXPECT_EQ(r.resultX, -3);
    EXPECT_EQ(r.resultY, 0);
    EXPECT_EQ(r.resultStiff, 0);
    EXPECT_EQ(r.hyperCharge, 3);
    EXPECT_EQ(r.skillId, 5);
    EXPECT_EQ(r.actionType, 2);
    EXPECT_EQ(r.attackType, kPhysicalAttack);
    EXPECT_EQ(r.obstacleDelete, "TRUE");
    EXPECT_EQ(r.fireballDelete, "TRUE");
    h.resistX = 0, h.resistY = 0, h.resistStiff = 0;
    // The first script is used up; drawing on from it would return 1 for the four rolls and make
    // them hit.
    Draws again = script(false, false, false, false, 1000);
    const combatResult free = combat(a, h, again);
    EXPECT_EQ(free.resultX, 2);
    EXPECT_EQ(free.resultY, 1);
    EXPECT_EQ(free.resultStiff, 300);
}

}  // namespace
}  // namespace ov
