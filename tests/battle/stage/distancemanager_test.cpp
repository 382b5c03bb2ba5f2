/*
 * Runs the stage timeline by itself, with recorders in place of the battle and the enemy pool, and
 * checks when script rows fire and what they call. At normal speed the distance grows by one every
 * 100 ms, and each tick runs, in script order, the rows it has reached. Director and pool write
 * into one shared log, so a single comparison covers both the calls and their order. A row marked
 * "wait" hands itself to the enemy counter and holds the distance until no enemy is live. Tests
 * step a little past a tick, such as 110 ms, to stay clear of its exact edge.
 */
#include <gtest/gtest.h>

#include "battle/stage/distancemanager.h"
#include "tests/battle/support/recording_ports.h"
#include "tests/core/console_capture.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

class RecordingDirector : public StageDirector {
public:
    explicit RecordingDirector(std::shared_ptr<CallLog> shared) : log(std::move(shared)) {}
    // Tests set this by hand, because a held wait looks at the battle's state before it acts.
    BattleState state() const override { return battleState; }
    void standMode() override { log->push_back("standMode"); }
    void setScrollSpeed(double v) override { log->push_back("setScrollSpeed " + plat::numberToText(v)); }
    void systemMessage(const std::string& t) override { log->push_back("systemMessage " + t); }
    void buttonShow(const std::string& n) override { log->push_back("buttonShow " + n); }
    void buttonHide(const std::string& n) override { log->push_back("buttonHide " + n); }
    void offAttack() override { log->push_back("offAttack"); }
    void messageShow(const std::string& t, double x, double y) override {
        log->push_back("messageShow " + t + " " + plat::numberToText(x) + " " + plat::numberToText(y));
    }
    void messageHide() override { log->push_back("messageHide"); }
    void setHyperPoint(std::optional<double> v) override { log->push_back("setHyperPoint " + gauge(v)); }
    void setMp(std::optional<double> v) override { log->push_back("setMp " + gauge(v)); }
    void setHp(std::optional<double> v) override { log->push_back("setHp " + gauge(v)); }
    void changeBGM(const std::string& f) override { log->push_back("changeBGM " + f); }

    // An empty gauge value means a full gauge, so it gets a word of its own in the log.
    static std::string gauge(std::optional<double> v) { return v ? plat::numberToText(*v) : "full"; }
    BattleState battleState = BattleState::init;
    std::shared_ptr<CallLog> log;
};

class TimelineTest : public UiTest {
protected:
    TimelineTest() {
        // The warning is given the layers, so they are initialized first; the destructor goes the
        // other way round.
        layers.initialize();
        warning.initialize(&layers);
        counter.initialize();
        timeline.initialize();
        timeline.setInit();
    }
    ~TimelineTest() override {
        timeline.removeAll();
        warning.removeAll();
        layers.removeAll();
    }

    void start(const char* rows, const plat::Json& items = plat::Json::array()) {
        // The clock starts before the rows are registered. No row is lost by this, since the first
        // tick comes 100 ms later.
        timeline.run();
        timeline.registerStageTable(plat::Json::parse(rows), items);
    }
    void ms(double n) { runtime.app().advanceMs(n); }

    // The order of these members matters: the log has to exist before pool and director copy its
    // pointer, and the timeline comes last, so it is destroyed before the objects it was given.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    layerSetter layers;
    plat::ScriptedRandom draws;
    bossWarning warning{context, draws};
    enemyCounter counter;
    RecordingEnemyPool pool{log};
    RecordingDirector director{log};
    distanceManager timeline{runtime.app(), draws, counter, pool, warning, director};
};

TEST_F(TimelineTest, ARowAtDistanceZeroFiresAtTheFirstTick) {
    // Both rows fire in one tick: at 100 ms the distance goes from 0 to 1, and every row up to 1
    // is then due, first the one at 0 and then the one at 1.
    start(R"([{"distance": 0, "eventName": "setScrollSpeed", "value": 8},
              {"distance": 1, "eventName": "changeBGM", "value": "forest.mp3"}])");
    ms(80);
    EXPECT_TRUE(log->empty());
    ms(30);
    EXPECT_EQ(*log, (CallLog{"setScrollSpeed 8", "changeBGM forest.mp3"}));
    EXPECT_DOUBLE_EQ(timeline.distance(), 1);
}

TEST_F(TimelineTest, ShowRollsAtTheEdges) {
    const struct {
        double rate;
        int draw;
        bool spawns;
    } cases[] = {{50, 5000, true}, {50, 5001, false}, {100, 10000, true}, {0, 1, false}};
    // The draw is compared with the rate times 100, and an equal draw still spawns: at rate 50 the
    // limit is 5000, so 5000 spawns and 5001 does not. At rate 0 even a draw of 1 is too high.
    for (const auto& c : cases) {
        log->clear();
        draws.push(c.draw);
        distanceManager::Entry row{
            0, "enemyShow", {{"enemyNo", 50001}, {"showPosY", 470}, {"showRate", c.rate}, {"gold", 1}, {"exp", 1}}};
        timeline.runEvent(row);
        EXPECT_EQ(!log->empty(), c.spawns) << c.rate << " " << c.draw;
    }
}

TEST_F(TimelineTest, AWaitWithNothingLiveRunsAtOnceWithTheRowsBehindIt) {
    // With no live enemy the counter runs the wait at once, inside the same tick, so the row
    // behind it is not delayed.
    start(R"([{"distance": 1, "eventName": "scrollStop", "value": "wait"},
              {"distance": 1, "eventName": "messageHide"}])");
    ms(110);
    EXPECT_EQ(*log, (CallLog{"standMode", "messageHide"}));
    EXPECT_FALSE(timeline.ifDistancePaused());
}

TEST_F(TimelineTest, AWaitHoldsTheDistanceUntilTheLastEnemyGoes) {
    counter.addEnemyCount();
    start(R"([{"distance": 1, "eventName": "scrollStop", "value": "wait"},
              {"distance": 2, "eventName": "messageHide"}])");
    // The distance reaches 1 at the first tick and then stands still for the other 900 ms.
    ms(1000);
    EXPECT_TRUE(log->empty());
    EXPECT_DOUBLE_EQ(timeline.distance(), 1);
    timeline.pause();  // a pause and resume while held change nothing
    timeline.resume();
    ms(500);
    EXPECT_DOUBLE_EQ(timeline.distance(), 1);
    // The held row runs inside this call, without waiting for a tick. The row at distance 2 still
    // needs the next tick, which comes within the following 100 ms.
    counter.subtractEnemyCount();
    EXPECT_EQ(*log, CallLog{"standMode"});
    ms(100);
    EXPECT_EQ(*log, (CallLog{"standMode", "messageHide"}));
}

TEST_F(TimelineTest, OfTwoWaitsInOneTickOnlyTheSecondRuns) {
    counter.addEnemyCount();
    // Both rows are due in the same tick and the counter keeps one callback, so the second wait
    // replaces the first and its standMode call is lost.
    start(R"([{"distance": 1, "eventName": "scrollStop", "value": "wait"},
              {"distance": 1, "eventName": "messageHide", "value": "wait"}])");
    ms(110);
    counter.subtractEnemyCount();
    EXPECT_EQ(*log, CallLog{"messageHide"});
}

TEST_F(TimelineTest, AHeldWaitDoesNothingOnceTheBattleHasEnded) {
    for (BattleState ended : {BattleState::gameOver, BattleState::cleared}) {
        log->clear();
        director.battleState = BattleState::init;
        // Each round needs a fresh timeline, because the previous one ends with its distance still
        // held.
        timeline.initialize();
        timeline.setInit();
        counter.addEnemyCount();
        start(R"([{"distance": 1, "eventName": "scrollStop", "value": "wait"}])");
        ms(110);
        director.battleState = ended;
        // The count does reach zero here, but after the end of the battle the held row must
        // neither call the director nor set the distance going again.
        counter.subtractEnemyCount();
        EXPECT_TRUE(log->empty());
        EXPECT_TRUE(timeline.ifDistancePaused());
    }
}

TEST_F(TimelineTest, PausedAndSlowed) {
    start("[]");
    ms(510);
    EXPECT_DOUBLE_EQ(timeline.distance(), 5);
    timeline.pauseDistance();
    ms(500);
    EXPECT_DOUBLE_EQ(timeline.distance(), 5);
    timeline.resumeDistance();
    timeline.setSpeedMultiple(0.02);
    // Ten ticks of 0.02 add 0.2 to the 5 already covered. The sum builds up rounding errors, hence
    // the tolerance.
    ms(1000);
    EXPECT_NEAR(timeline.distance(), 5.2, 1e-9);
    timeline.setSpeedMultiple(std::nullopt);
    EXPECT_DOUBLE_EQ(timeline.speedMultiple(), 1);
}

TEST_F(TimelineTest, TheBossWarningHoldsTheDistanceFor4500Ms) {
    start(R"([{"distance": 1, "eventName": "bossWarning"}, {"distance": 2, "eventName": "messageHide"}])");
    ms(110);
    EXPECT_TRUE(timeline.ifDistancePaused());
    // The warning starts at 100 ms and holds until 4600 ms. At 4510 ms the next row is still
    // waiting; by 4710 ms one more tick has taken the distance to 2.
    ms(4400);
    EXPECT_TRUE(log->empty());
    ms(200);
    EXPECT_EQ(*log, CallLog{"messageHide"});
}

TEST_F(TimelineTest, TheWarningsEndLeavesAnOpenPauseOverlayAlone) {
    start(R"([{"distance": 1, "eventName": "bossWarning"}, {"distance": 2, "eventName": "messageHide"}])");
    ms(1000);
    // The pause begins during the warning and outlasts it. The warning's end must not restart the
    // distance under an open overlay; that is left to resume.
    timeline.pause();
    ms(5000);
    EXPECT_TRUE(timeline.ifDistancePaused());
    EXPECT_TRUE(log->empty());
    timeline.resume();
    ms(110);
    EXPECT_EQ(*log, CallLog{"messageHide"});
}

TEST_F(TimelineTest, RowsCallTheManager) {
    // Language 2 makes showMessage take value_eng instead of value.
    timeline.setLanguage(2);
    // In a messageShow row gold is the x position and showPosY the y position. Hiding the attack
    // button also ends a held attack, since its release could no longer arrive. Numbers may come
    // as text, such as "35" or "50001".
    start(R"([
      {"distance": 0, "eventName": "showMessage", "value": "몬스터", "value_eng": "Monsters"},
      {"distance": 0, "eventName": "messageShow", "value": "안녕", "gold": 300, "showPosY": 200},
      {"distance": 0, "eventName": "buttonShow", "value": "jumpButton"},
      {"distance": 0, "eventName": "buttonHide", "value": "attackButton"},
      {"distance": 0, "eventName": "setHyperPoint", "value": "full"},
      {"distance": 0, "eventName": "setMp", "value": 20},
      {"distance": 0, "eventName": "setHp", "value": "35"},
      {"distance": 0, "eventName": "enemyShow", "enemyNo": "50001", "showPosY": "470", "showRate": 100,
       "gold": "10", "exp": 5, "value": "boss"}
    ])",
          plat::Json::parse(R"([{"itemNo": "31002", "gradeAdd": 0}])"));
    ms(110);
    EXPECT_EQ(*log, (CallLog{"systemMessage Monsters", "messageShow 안녕 300 200", "buttonShow jumpButton",
                             "buttonHide attackButton", "offAttack", "setHyperPoint full", "setMp 20", "setHp 35",
                             "getEnemy 50001"}));
}

TEST_F(TimelineTest, UnknownEventsAndPathsAreLoggedAndSkipped) {
    ConsoleCapture console;
    // The last row is good, and its call in the log shows that a bad row is skipped without
    // stopping the rows behind it.
    start(R"([{"distance": 0, "eventName": "launchRocket"},
              {"distance": 0, "eventName": "changeBGM", "value": "../../etc/passwd"},
              {"distance": 0, "eventName": "messageHide"}])");
    ms(110);
    EXPECT_EQ(*log, CallLog{"messageHide"});
    EXPECT_TRUE(console.printed("unknown event launchRocket"));
    EXPECT_TRUE(console.printed("is not a file name"));
}

TEST_F(TimelineTest, AnEnemyNumberNoIntHoldsSpawnsNothing) {
    ConsoleCapture console;
    // Both numbers lie outside the range of a 32-bit int, about 2.1e9 either way, one given as a
    // number and one as text. Converting them unchecked would be undefined or name a wrong enemy.
    start(R"([{"distance": 0, "eventName": "enemyShow", "enemyNo": 1e12, "showRate": 100},
              {"distance": 0, "eventName": "enemyShow", "enemyNo": "-3e9", "showRate": 100},
              {"distance": 0, "eventName": "messageHide"}])");
    ms(110);
    EXPECT_EQ(*log, CallLog{"messageHide"});
    EXPECT_TRUE(console.printed("names no enemy it can spawn"));
}

TEST_F(TimelineTest, AnOutOfOrderRowHoldsTheRowsBehindIt) {
    // Rows are taken strictly in script order. At 210 ms the distance is 2, enough for the second
    // row, but the first still blocks it; at 310 ms it is 3 and both run.
    start(R"([{"distance": 3, "eventName": "scrollStop"}, {"distance": 1, "eventName": "messageHide"}])");
    ms(210);
    EXPECT_TRUE(log->empty());
    ms(100);
    EXPECT_EQ(*log, (CallLog{"standMode", "messageHide"}));
}

}  // namespace
}  // namespace ov::testing
