/*
 * Checks how a contact between two marked bodies becomes a strike, a touch or a pick-up. Recording
 * owners and a recording battle manager write their calls into one shared log, and the tests
 * compare that log line by line, so it shows the order of calls across objects as well as the
 * calls themselves. Most tests hand a contact straight to dispatch; the last two step a physics
 * world instead, to check what reaches the listener between run and stop and which pairs the world
 * then reports.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/collision/collisionlistener.h"
#include "core/console.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "tests/battle/support/recording_roles.h"

namespace ov {
namespace {

namespace ct = collisiontype;
using testing::CallLog;

// Plays every role, so the category pair alone decides what runs.
class AnyRole : public testing::RecordingTarget, public StrikeSource, public DropPickup {
public:
    using RecordingTarget::getAttackInfo;
    using RecordingTarget::RecordingTarget;
    // Writes a line of its own, so the matrix can tell a strike, which reads this overload, from a
    // touch, which leaves "getAttackInfo body".
    attackInfo getAttackInfo(const plat::DisplayObject&) override {
        log->push_back(name + ".strikeRecord");
        return attack;
    }
    std::optional<conditionInfo> getConditionInfo(int) override { return std::nullopt; }
    void attacked(const combatResult&, const plat::DisplayObject&) override {}
    void gotByPc() override { log->push_back(name + ".gotByPc"); }
    // A fixed amount that comes back in the log as "getGold 3".
    double amount() const override { return 3; }
};

// Three rows for three outcomes: row 1 puts two conditions on the enemy, one for each number in
// "1:2"; row 2 is aimed at the striker itself; row 9 has no condition at all.
plat::Json skillTable() {
    return plat::Json::parse(R"([
      {"skillID": 1, "condition": "1:2", "conditionDuration": 3000, "target": "enemy"},
      {"skillID": 2, "condition": "6:7", "conditionDuration": 5000, "target": "self"},
      {"skillID": 9, "condition": "none", "conditionDuration": 100, "target": "enemy"}
    ])");
}

// Holds one listener with everything it is built from. Members are built in the order they are
// declared, so the runtime must stand before the world, the log before the manager, and the
// listener after the four objects it takes.
class Dispatch : public ::testing::Test {
protected:
    Dispatch() {
        // Equal ends leave the damage range a single value, so the expected logs can name 1000.
        attack.minDmg = attack.maxDmg = 1000;
        attack.actionType = 2;
    }

    // Makes a body as the listener sees it: a node with its category name under "cType" and an
    // owner that plays the role. The fixture keeps the node, not the owner, so the caller must
    // hold the owner through the dispatch; a temporary in the same expression as began lives long
    // enough.
    std::shared_ptr<plat::DisplayObject> body(ct::Category category, const std::shared_ptr<plat::NodeOwner>& owner) {
        auto node = std::make_shared<plat::Group>();
        node->props()["cType"] = std::string(ct::name(category));
        node->setOwner(owner);
        nodes.push_back(node);
        return node;
    }
    // Skips the physics world: the dispatch has finished when this returns, so the log can be read
    // at once.
    void began(const std::shared_ptr<plat::DisplayObject>& a, const std::shared_ptr<plat::DisplayObject>& b) {
        listener.dispatch({plat::ContactPhase::Began, a, b});
    }
    // Takes the fixture's attack as it stands at the call, so a test must set skillId or
    // actionType first.
    std::shared_ptr<testing::RecordingEffectOwner> effectOwner() {
        auto owner = std::make_shared<testing::RecordingEffectOwner>("effect", log);
        owner->attack = attack;
        return owner;
    }
    std::shared_ptr<testing::RecordingTarget> target(const std::string& name) {
        return std::make_shared<testing::RecordingTarget>(name, log);
    }

    plat::TestRuntime runtime;
    plat::PhysicsWorld world{runtime.app()};
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    testing::RecordingBattleManager manager{log};
    plat::ScriptedRandom draws;
    skillRows skills{skillTable()};
    collisionlistener listener{world, manager, draws, skills};
    attackInfo attack;
    std::vector<std::shared_ptr<plat::DisplayObject>> nodes;
};

TEST(CollisionTypes, DistinctPowersOfTwoByName) {
    unsigned seen = 0;
    for (const auto& entry : ct::all) {
        // A power of two shares no bit with the number below it: 4 & 3 is 0, while 6 & 5 is 4.
        EXPECT_EQ(entry.value & (entry.value - 1), 0) << entry.name;
        EXPECT_EQ(seen & entry.value, 0u) << entry.name;
        seen |= entry.value;
        EXPECT_EQ(ct::fromName(entry.name), entry.value);
        EXPECT_EQ(ct::name(entry.value), entry.name);
    }
    // 255 is 1 + 2 + 4 and so on up to 128, so with no bit used twice the categories fill exactly
    // eight bits.
    EXPECT_EQ(seen, 255u);
    EXPECT_FALSE(ct::fromName("pc").has_value());
    plat::Group node;
    EXPECT_FALSE(ct::categoryOf(node).has_value());
    // A number is no category even where it could equal one's value; the mark must be a string
    // that matches a name, capitals included.
    node.props()["cType"] = 4;
    EXPECT_FALSE(ct::categoryOf(node).has_value());
    node.props()["cType"] = "GOLD";
    EXPECT_EQ(ct::categoryOf(node), ct::GOLD);
}

// Runs all 64 ordered pairs, so each mixed pair is tried in both orders. Both owners can play
// every role, which means a wrong dispatch would leave a trace in the log instead of passing
// unnoticed.
TEST_F(Dispatch, EightByEightCategoryMatrix) {
    const std::array<ct::Category, 8> categories = {ct::PC,          ct::ENEMY, ct::ATTACKEFFECT, ct::ENEMYATTACK,
                                                    ct::TREASUREBOX, ct::GOLD,  ct::EQUIPMENT,    ct::ETCDROP};
    auto expected = [](ct::Category a, ct::Category b) -> std::string {
        auto is = [&](ct::Category x, ct::Category y) { return (a == x && b == y) || (a == y && b == x); };
        if (is(ct::ATTACKEFFECT, ct::ENEMY) || is(ct::ATTACKEFFECT, ct::TREASUREBOX)) return "strike";
        if (is(ct::PC, ct::ENEMY) || is(ct::PC, ct::ENEMYATTACK)) return "touch";
        if (is(ct::PC, ct::GOLD)) return "gold";
        if (is(ct::PC, ct::EQUIPMENT) || is(ct::PC, ct::ETCDROP)) return "item";
        return "";
    };
    for (auto a : categories) {
        for (auto b : categories) {
            log->clear();
            auto first = std::make_shared<AnyRole>("first", log), second = std::make_shared<AnyRole>("second", log);
            began(body(a, first), body(b, second));
            std::string seen;
            auto has = [&](const std::string& line) { return std::find(log->begin(), log->end(), line) != log->end(); };
            if (has("first.strikeRecord") || has("second.strikeRecord")) seen = "strike";
            if (has("first.getAttackInfo body") || has("second.getAttackInfo body")) seen = "touch";
            if (has("getGold 3")) seen = "gold";
            // Gold also logs gotByPc, so a pick-up counts as an item only if nothing more specific
            // was seen.
            if (seen.empty() && (has("first.gotByPc") || has("second.gotByPc"))) seen = "item";
            EXPECT_EQ(seen, expected(a, b)) << ct::name(a) << " + " << ct::name(b);
            // The right body takes each role, whichever comes first in the report.
            if (seen == "strike") {
                // No category strikes or touches its own kind, so looking at the first body is
                // enough to know which owner plays which role.
                EXPECT_TRUE(has((a == ct::ATTACKEFFECT ? "first" : "second") + std::string(".strikeRecord")));
            }
            if (seen == "touch") {
                // The touch must read the attack of the enemy's side, never the hero's.
                EXPECT_TRUE(has((a == ct::PC ? "second" : "first") + std::string(".getAttackInfo body")));
            }
        }
    }
}

// The enemy comes first in the contact, yet the log starts with the effect, so roles follow the
// marks and not the position. Conditions go on before the defence is read, and the combo grows
// only after the hit.
TEST_F(Dispatch, HeroStrikeRunsInItsOrder) {
    attack.skillId = 1;
    auto effect = effectOwner();
    auto enemy = target("enemy");
    began(body(ct::ENEMY, enemy), body(ct::ATTACKEFFECT, effect));
    EXPECT_EQ(*log,
              (CallLog{"effect.getAttackInfo", "effect.getConditionInfo 1", "enemy.setCondition 1:1",
                       "effect.getConditionInfo 1", "enemy.setCondition 1:2", "enemy.getHitInfo 2", "enemy.hit 1000",
                       "addCombo", "effect.attacked 1000", "enemy.getInfo", "showEnemyUi enemy"}));
    ASSERT_EQ(enemy->conditions.size(), 2u);
    EXPECT_EQ(enemy->conditions[0].condition.duration, 3000);
    EXPECT_TRUE(enemy->conditions[0].condition.on);
}

// The condition has to be on the enemy before getHitInfo reads its defence; in the other order the
// hit would still be 1000 instead of 1300.
TEST_F(Dispatch, AConditionOfTheStrikeCountsForItsOwnDamage) {
    attack.skillId = 1;
    auto enemy = target("enemy");
    enemy->weakenOnCondition = true;
    began(body(ct::ATTACKEFFECT, effectOwner()), body(ct::ENEMY, enemy));
    EXPECT_NE(std::find(log->begin(), log->end(), "enemy.hit 1300"), log->end());
}

// Each case changes one thing about the same strike and shows where the sequence stops or
// branches. Conditions are applied in all four, even to a guarded or dead target; a refused hit
// still shows the enemy's bar but adds no combo and does not call attacked.
TEST_F(Dispatch, StrikeOutcomes) {
    struct Case {
        const char* name;
        int actionType;
        bool guarded, accepted, alive;
        CallLog expected;
    };
    const Case cases[] = {
        {"guarded",
         2,
         true,
         true,
         true,
         {"effect.getAttackInfo", "effect.getConditionInfo 1", "box.setCondition 1:1", "effect.getConditionInfo 1",
          "box.setCondition 1:2", "box.getHitInfo 2", "box.autoGuard", "box.getInfo", "showEnemyUi box"}},
        {"conditions only",
         0,
         false,
         true,
         true,
         {"effect.getAttackInfo", "effect.getConditionInfo 1", "box.setCondition 1:1", "effect.getConditionInfo 1",
          "box.setCondition 1:2"}},
        {"refused (fireball)",
         2,
         false,
         false,
         true,
         {"effect.getAttackInfo", "effect.getConditionInfo 1", "box.setCondition 1:1", "effect.getConditionInfo 1",
          "box.setCondition 1:2", "box.getHitInfo 2", "box.hit 1000", "box.getInfo", "showEnemyUi box"}},
        {"not alive",
         2,
         false,
         true,
         false,
         {"effect.getAttackInfo", "effect.getConditionInfo 1", "box.setCondition 1:1", "effect.getConditionInfo 1",
          "box.setCondition 1:2", "box.getHitInfo 2"}},
    };
    for (const auto& c : cases) {
        log->clear();
        attack.skillId = 1;
        attack.actionType = c.actionType;
        auto box = target("box");
        // The rates 100 and 0 fix whether the target guards, so the case does not hang on a drawn
        // number.
        box->defence.autoGuardRate = c.guarded ? 100 : 0;
        box->acceptsHits = c.accepted;
        box->isAlive = c.alive;
        // The random source is shared by all cases and its count keeps growing, so only the
        // difference belongs to this strike.
        const std::size_t before = draws.draws();
        began(body(ct::ATTACKEFFECT, effectOwner()), body(ct::TREASUREBOX, box));
        EXPECT_EQ(*log, c.expected) << c.name;
        // A strike that goes on to damage takes five draws whatever its outcome, even against a
        // dead target, and one with conditions only takes none. A change in that number would
        // shift every later draw of a seeded run.
        EXPECT_EQ(draws.draws() - before, c.actionType == 0 ? 0u : 5u) << c.name;
    }
}

TEST_F(Dispatch, SkillRowsThatApplyNothing) {
    std::vector<std::string> printed;
    // The sink writes into a local vector, so it has to be taken off again before the test
    // returns.
    setConsoleSink([&](const std::string& line) { printed.push_back(line); });
    // Three reasons to apply nothing: 2 is aimed at the striker, 9 says "none" and 55 has no row.
    // The damage must still arrive in full.
    for (int skill : {2, 9, 55}) {
        log->clear();
        attack.skillId = skill;
        began(body(ct::ATTACKEFFECT, effectOwner()), body(ct::ENEMY, target("enemy")));
        EXPECT_EQ(std::count_if(log->begin(), log->end(),
                                [](const std::string& l) { return l.starts_with("enemy.setCondition"); }),
                  0)
            << skill;
        EXPECT_NE(std::find(log->begin(), log->end(), "enemy.hit 1000"), log->end()) << skill;
    }
    setConsoleSink(nullptr);
    // The self-targeted row still asks for its values, once per kind.
    ASSERT_EQ(printed.size(), 1u);
    // Only 55 lacks a row, so the single printed line has to name it; the other two stay silent.
    EXPECT_NE(printed[0].find("error in finding Table"), std::string::npos);
    EXPECT_NE(printed[0].find("55"), std::string::npos);
}

// In a touch the enemy's bar is shown before the hit or guard, whereas a strike shows it last. A
// toucher that is not alive leaves no line at all: not even its attack is read.
TEST_F(Dispatch, EnemyTouch) {
    struct Case {
        const char* name;
        bool guarded, alive;
        CallLog expected;
    };
    const Case cases[] = {
        {"unguarded",
         false,
         true,
         {"enemy.getAttackInfo body", "hero.getHitInfo none", "enemy.getInfo", "showEnemyUi enemy", "hero.hit 1000",
          "resetCombo"}},
        {"guarded",
         true,
         true,
         {"enemy.getAttackInfo body", "hero.getHitInfo none", "enemy.getInfo", "showEnemyUi enemy", "hero.autoGuard"}},
        {"toucher not alive", false, false, {}},
    };
    for (const auto& c : cases) {
        log->clear();
        auto hero = target("hero"), enemy = target("enemy");
        hero->defence.autoGuardRate = c.guarded ? 100 : 0;
        hero->acceptsHits = false;  // an invincible hero still resets the combo
        enemy->attack = attack;
        enemy->isAlive = c.alive;
        began(body(ct::ENEMYATTACK, enemy), body(ct::PC, hero));
        EXPECT_EQ(*log, c.expected) << c.name;
    }
}

// No frame is advanced between contact and check, so gold must be credited within the dispatch
// itself. The equipment is reported as picked up but credits nothing.
TEST_F(Dispatch, PickUpsCreditGoldAtTheMomentOfContact) {
    auto coin = std::make_shared<testing::RecordingDrop>("coin", log, 15);
    auto box = std::make_shared<testing::RecordingDrop>("box", log);
    auto hero = target("hero");
    began(body(ct::PC, hero), body(ct::GOLD, coin));
    began(body(ct::EQUIPMENT, box), body(ct::PC, hero));
    EXPECT_EQ(*log, (CallLog{"coin.gotByPc", "getGold 15", "box.gotByPc"}));
}

TEST_F(Dispatch, EndsGoneOwnersAndUnmarkedBodiesDoNothing) {
    auto enemy = target("enemy");
    auto effect = effectOwner();
    auto effectBody = body(ct::ATTACKEFFECT, effect), enemyBody = body(ct::ENEMY, enemy);
    // The marks and owners here would make a strike, so only the Ended phase keeps it from
    // happening.
    listener.dispatch({plat::ContactPhase::Ended, effectBody, enemyBody});
    auto unmarked = std::make_shared<plat::Group>();
    unmarked->setOwner(enemy);
    began(effectBody, unmarked);
    // This body has a mark that names no category, unlike the one before it, which has an owner
    // but no mark.
    auto stray = std::make_shared<plat::Group>();
    stray->props()["cType"] = "SOMETHING";
    began(effectBody, stray);
    {
        // The owner dies at the end of this block while its body keeps the ENEMY mark, so the next
        // contact finds a valid pair with nobody behind it.
        auto gone = target("gone");
        enemyBody->setOwner(gone);
    }
    began(effectBody, enemyBody);
    // The marks form a striking pair, but a plain StageFigure owner supplies no attack.
    began(body(ct::ATTACKEFFECT, std::make_shared<StageFigure>()), body(ct::ENEMY, enemy));
    // The message is evaluated only when the check fails, so front is not called on an empty log.
    EXPECT_TRUE(log->empty()) << log->front();
}

TEST_F(Dispatch, RealWorldReportsReachTheListenerOnlyWhileItRuns) {
    runtime.setPhysics(&world);
    auto layer = std::make_shared<plat::Group>();
    runtime.stage().insert(layer);
    auto enemy = target("enemy");
    auto effect = effectOwner();
    auto enemyBody = body(ct::ENEMY, enemy), effectBody = body(ct::ATTACKEFFECT, effect);
    layer->insert(enemyBody);
    layer->insert(effectBody);
    plat::BodyDef def;
    def.boxWidth = def.boxHeight = 20;
    // Both boxes are 20 wide, so they overlap when their positions are less than 20 apart: 300 and
    // 100 are clear of each other, 300 and 295 are not.
    enemyBody->setPosition(300, 300);
    effectBody->setPosition(100, 300);
    world.addBody(enemyBody, def);
    world.addBody(effectBody, def);
    listener.run();
    runtime.app().advanceFrames(1);
    EXPECT_TRUE(log->empty());
    effectBody->setPosition(295, 300);
    runtime.app().advanceFrames(3);  // staying in contact dispatches once
    EXPECT_EQ(std::count(log->begin(), log->end(), "enemy.hit 1000"), 1);
    listener.stop();
    // Parting the bodies and joining them again would begin a new contact, so the unchanged count
    // shows that stop took effect and not merely that the old contact went on.
    effectBody->setPosition(100, 300);
    runtime.app().advanceFrames(1);
    effectBody->setPosition(295, 300);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "enemy.hit 1000"), 1);
    // The world is declared after the runtime and is therefore destroyed first, so the runtime
    // must let go of it here.
    runtime.setPhysics(nullptr);
}

TEST_F(Dispatch, WhileItRunsTheWorldPairsOnlyWhatTheTableWants) {
    auto layer = std::make_shared<plat::Group>();
    runtime.stage().insert(layer);
    std::vector<std::pair<const plat::DisplayObject*, const plat::DisplayObject*>> met;
    // A second listener on the world records the pairs it reports, including those the tested
    // listener would ignore.
    world.addContactListener([&](const plat::ContactEvent& e) {
        if (e.phase == plat::ContactPhase::Began) met.emplace_back(e.object1.get(), e.object2.get());
    });
    auto wanted = [](const std::optional<ct::Category>& a, const std::optional<ct::Category>& b) {
        if (!a || !b) return true;  // unmarked bodies meet everything, as before
        auto is = [&](ct::Category x, ct::Category y) { return (*a == x && *b == y) || (*a == y && *b == x); };
        return is(ct::ATTACKEFFECT, ct::ENEMY) || is(ct::ATTACKEFFECT, ct::TREASUREBOX) || is(ct::PC, ct::ENEMY) ||
               is(ct::PC, ct::ENEMYATTACK) || is(ct::PC, ct::GOLD) || is(ct::PC, ct::EQUIPMENT) ||
               is(ct::PC, ct::ETCDROP);
    };
    // Every category, no mark at all, and a mark that names no category.
    std::vector<std::string> marks;
    // Eight names and two marks without a category make ten, hence 100 ordered pairs.
    for (const auto& entry : ct::all) marks.emplace_back(entry.name);
    marks.emplace_back("");
    marks.emplace_back("bgobj");
    struct Pair {
        std::string a, b;
        std::shared_ptr<plat::DisplayObject> first, second;
    };
    std::vector<Pair> pairs;
    plat::BodyDef def;
    def.boxWidth = def.boxHeight = 20;
    listener.run();
    for (const auto& a : marks) {
        for (const auto& b : marks) {
            Pair pair{a, b, std::make_shared<plat::Group>(), std::make_shared<plat::Group>()};
            // Pairs stand 100 apart with boxes 20 wide, so the fourth sits at 300 and a body can
            // overlap only its own partner, which shares its position.
            const double x = 100.0 * static_cast<double>(pairs.size());
            for (auto& [node, mark] : {std::pair{pair.first, a}, std::pair{pair.second, b}}) {
                if (!mark.empty()) node->props()["cType"] = mark;
                node->setPosition(x, 0);
                layer->insert(node);
                world.addBody(node, def);
            }
            pairs.push_back(std::move(pair));
        }
    }
    runtime.app().advanceFrames(1);
    // The world may report a pair either way round, so both orders count as a meeting.
    auto meets = [&](const Pair& pair) {
        return std::any_of(met.begin(), met.end(), [&](const auto& m) {
            return (m.first == pair.first.get() && m.second == pair.second.get()) ||
                   (m.first == pair.second.get() && m.second == pair.first.get());
        });
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(meets(pair), wanted(ct::fromName(pair.a), ct::fromName(pair.b))) << pair.a << " + " << pair.b;
    }

    // The bodies have not moved, so pairs held apart until now must begin contact on the next
    // frame once the filter is gone. Earlier meetings stay in met, which is why every pair is
    // expected there.
    listener.stop();
    runtime.app().advanceFrames(1);
    for (const Pair& pair : pairs) EXPECT_TRUE(meets(pair)) << "once stopped, " << pair.a << " + " << pair.b;
}

}  // namespace
}  // namespace ov
