// Which bodies the broad phase may leave out: limited sensors far from every
// body they may touch, counting both bodies' motion in the coming step, with
// room between coming back and leaving again.

#include "platform/physics/broad_phase_keeper.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

constexpr ContactFilter kEnemy{2, 1 | 4};
constexpr ContactFilter kHero{1, 2};
constexpr ContactFilter kStrike{4, 2};
constexpr ContactFilter kAnything{};

// A 10x10 box with its left edge at x.
BroadPhaseEntry boxAt(double x, ContactFilter filter, bool mayLeave, bool out = false, double reachX = 0) {
    BroadPhaseEntry entry;
    entry.filter = filter;
    entry.left = x;
    entry.right = x + 10;
    entry.top = 0;
    entry.bottom = 10;
    entry.reachX = reachX;
    entry.mayLeave = mayLeave;
    entry.out = out;
    return entry;
}

TEST(BroadPhaseKeeperTest, ALimitedSensorLeavesOnlyWhenFarFromEveryoneItMayTouch) {
    struct Case {
        const char* what;
        BroadPhaseEntry sensor, other;
        bool out;
    };
    // The sensor's right edge is at 10; the gap is the other's left edge minus 10.
    const Case cases[] = {
        {"a partner far away", boxAt(0, kEnemy, true), boxAt(100, kHero, false), true},
        {"a partner touching", boxAt(0, kEnemy, true), boxAt(5, kHero, false), false},
        {"a partner within the distance to stay", boxAt(0, kEnemy, true), boxAt(40, kHero, false), false},
        {"a partner beyond it", boxAt(0, kEnemy, true), boxAt(43, kHero, false), true},
        {"out: a partner too far to come back for", boxAt(0, kEnemy, true, true), boxAt(20, kHero, false), true},
        {"out: a partner close enough to come back", boxAt(0, kEnemy, true, true), boxAt(18, kHero, false), false},
        {"out: a fast partner reaching it this step", boxAt(0, kEnemy, true, true), boxAt(100, kHero, false, false, 85),
         false},
        {"out: moving towards a partner itself", boxAt(0, kEnemy, true, true, 85), boxAt(100, kHero, false), false},
        {"a body it may not touch, on top of it", boxAt(0, kEnemy, true), boxAt(0, kEnemy, true), true},
        {"a body that touches anything nearby", boxAt(0, kEnemy, true), boxAt(5, kAnything, false), false},
        {"a body that may not leave is always in", boxAt(0, kHero, false, true), boxAt(500, kEnemy, true), false},
    };
    BroadPhaseKeeper keeper;
    for (const Case& c : cases) {
        std::vector<BroadPhaseEntry> entries = {c.sensor, c.other};
        keeper.decide(entries);
        EXPECT_EQ(entries[0].out, c.out) << c.what;
    }
}

TEST(BroadPhaseKeeperTest, EachSensorOfACrowdIsDecidedByItsOwnPartners) {
    // Enemies never meet each other: only the one near the strike stays in.
    std::vector<BroadPhaseEntry> entries;
    for (int i = 0; i < 5; ++i) entries.push_back(boxAt(i * 100, kEnemy, true));
    entries.push_back(boxAt(205, kStrike, true));
    entries.push_back(boxAt(900, kHero, false));
    BroadPhaseKeeper keeper;
    for (int round = 0; round < 2; ++round) {  // the same answer from kept buffers
        keeper.decide(entries);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[i].out, i != 2) << "enemy " << i;
        EXPECT_FALSE(entries[5].out) << "the strike is near an enemy";
        EXPECT_FALSE(entries[6].out);
    }
    // Bodies of one filter that may touch each other keep each other in.
    std::vector<BroadPhaseEntry> pair = {boxAt(0, kAnything, true), boxAt(12, kAnything, true)};
    keeper.decide(pair);
    EXPECT_FALSE(pair[0].out);
    EXPECT_FALSE(pair[1].out);
}

}  // namespace
}  // namespace plat
