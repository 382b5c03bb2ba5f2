/*
 * Checks how the event system turns one row of an older stage table into calls on the pool, tally,
 * hero, background, messages, warning and soundtrack. Row by row, spawnLine takes an enemy from
 * the pool, marks whether it is a key enemy, and then runs the show step, which applies the row's
 * scroll, message and music fields and arms the enemy. A key enemy with a warning is held back
 * until the tally's zero-count callback fires and the warning has played. The fakes write into one
 * shared log, so a test can compare the order of calls across parts and not just their presence.
 */
#include <gtest/gtest.h>

#include "battle/older/eventsystem.h"
#include "core/services/soundtrack.h"
#include "tests/battle/older/older_fakes.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

// Builds a plain row and lays the given changes over it, so a test names just the fields it is
// about. Switches are the texts TRUE and FALSE, and unused music and messages are the text null.
// Changes that aren't an object, such as a JSON null, leave the plain row as it is.
plat::Json row(plat::Json changes = plat::Json::object()) {
    plat::Json r = {{"enemyNo", 50001},
                    {"showPosY", 460},
                    {"killToClear", "FALSE"},
                    {"bossWarning", "FALSE"},
                    {"scrollStopOnShow", "FALSE"},
                    {"scrollSpeedOnShow", "FALSE"},
                    {"bgm", "null"},
                    {"sMessage", "null"}};
    if (changes.is_object()) r.update(changes);
    return r;
}

// The layers are initialized before the event system because it is handed them. The log is
// declared ahead of the fakes, since members are built in declaration order and each fake takes
// the log when it is built.
class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        layers.initialize();
        events.initialize(nullptr, hero, background, layers);
    }
    ~EventSystemTest() override {
        warning.removeAll();
        layers.removeAll();
        context.soundtrack().reset();
    }

    std::shared_ptr<OlderLog> log = std::make_shared<OlderLog>();
    FakeOlderPool pool{log, "pool"};
    FakeOlderTally tally{log, "tally"};
    FakeOlderMessages messages{log, "state"};
    FakeOlderHero hero{log, "hero"};
    FakeOlderBackground background{log, "bg"};
    layerSetter layers;
    bossWarning warning{runtime.app(), runtime.random()};
    eventsystem events{pool, tally, messages, warning, context.soundtrack()};
};

TEST_F(EventSystemTest, RunHandsBothArgumentsToTheTally) {
    events.run(plat::Json{{"stage", 1}}, plat::Json::array({1, 2}));
    EXPECT_EQ(*log, OlderLog{R"(tally registerStageTable {"stage":1} [1,2])"});
}

// One row per field: what the show step does besides arming the enemy.
TEST_F(EventSystemTest, EachFieldOfAnOlderRowActsInTheShowStep) {
    // These three calls close every row of the table, so whatever a field adds must happen before
    // the enemy is placed, reset and set to attack.
    const OlderLog armed = {"enemy1 setGroundLevel 460", "enemy1 reset", "enemy1 baseAttack"};
    // The before list holds the calls expected between the pool's hand-out and the arming. The
    // scroll speed is given once as a number and once as text, and both must reach the background.
    // With stop and speed together the stop comes first, so the background ends at speed 4.
    struct Case {
        const char* what;
        plat::Json changes;
        OlderLog before;
    } cases[] = {
        {"a plain row", {}, {}},
        {"scroll stop", {{"scrollStopOnShow", "TRUE"}}, {"bg setSpeed 0", "hero standMode"}},
        {"scroll speed", {{"scrollSpeedOnShow", 12}}, {"bg setSpeed 12"}},
        {"message", {{"sMessage", "Here they come"}}, {"state showSystemMessage Here they come"}},
        {"stop then speed",
         {{"scrollStopOnShow", "TRUE"}, {"scrollSpeedOnShow", "4"}},
         {"bg setSpeed 0", "hero standMode", "bg setSpeed 4"}},
    };
    for (const auto& c : cases) {
        log->clear();
        // Emptying the hand-out list lets each row expect its enemy as enemy1 again.
        pool.handedOut.clear();
        events.spawnLine(nullptr, row(c.changes));
        OlderLog expected = {"pool get 50001", "enemy1 killToClear false"};
        expected.insert(expected.end(), c.before.begin(), c.before.end());
        expected.insert(expected.end(), armed.begin(), armed.end());
        EXPECT_EQ(*log, expected) << c.what;
    }
}

TEST_F(EventSystemTest, MusicStartsOnlyForAPlainTrackName) {
    events.spawnLine(nullptr, row({{"bgm", "boss.mp3"}}));
    EXPECT_EQ(context.soundtrack().playing(), "boss.mp3");
    events.spawnLine(nullptr, row({{"bgm", "../../etc/passwd"}}));
    EXPECT_EQ(context.soundtrack().playing(), "boss.mp3");
    // The four lines are killToClear, setGroundLevel, reset and baseAttack: a track name that
    // isn't played must not stop the rest of the show step.
    EXPECT_EQ(linesOf(*log, "enemy2").size(), 4u);  // the enemy still comes on
}

TEST_F(EventSystemTest, AKeyEnemyWithWarningWaitsForTheLastEnemyAndTheWarning) {
    events.spawnLine(nullptr, row({{"killToClear", "TRUE"}, {"bossWarning", "TRUE"}, {"scrollStopOnShow", "TRUE"}}));
    // Nothing of the show step is in the log yet. Even the scroll stop waits, so the hero keeps
    // running until the boss really appears.
    EXPECT_EQ(*log, (OlderLog{"pool get 50001", "enemy1 killToClear true", "tally setZeroCountFunc"}));
    ASSERT_TRUE(tally.zeroCount);
    // The test calls the stored callback itself, in place of the last enemy's death. The warning
    // then has to end between 4400 and 4600 ms later.
    tally.zeroCount();
    runtime.app().advanceMs(4400);
    EXPECT_EQ(linesOf(*log, "enemy1").size(), 1u) << "the warning plays first";
    runtime.app().advanceMs(200);
    EXPECT_EQ(linesOf(*log, "enemy1"), (OlderLog{"killToClear true", "setGroundLevel 460", "reset", "baseAttack"}));
    EXPECT_EQ(linesOf(*log, "hero"), OlderLog{"standMode"});
}

TEST_F(EventSystemTest, AKeyEnemyWithoutWarningComesOnAtOnce) {
    events.spawnLine(nullptr, row({{"killToClear", "TRUE"}}));
    EXPECT_TRUE(pool.handedOut.at(0)->killToClear);
    EXPECT_EQ(linesOf(*log, "enemy1").size(), 4u);
    EXPECT_TRUE(linesOf(*log, "tally").empty());
}

TEST_F(EventSystemTest, NoFreeEnemyDoesNothing) {
    pool.remaining = 0;
    events.spawnLine(nullptr, row({{"killToClear", "TRUE"}, {"bossWarning", "TRUE"}, {"sMessage", "x"}}));
    // With no enemy to show, the row is dropped whole: the request to the pool is the one line
    // logged, with no callback set and no message shown.
    EXPECT_EQ(*log, OlderLog{"pool get 50001"});
}

}  // namespace
}  // namespace ov::testing
