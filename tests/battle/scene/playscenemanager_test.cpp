/*
 * Plays whole battles through the manager on the virtual clock and checks what they leave behind:
 * parts built and torn down, timers, the end record and the next scene. A test builds or starts a
 * stage with the fixture, acts on the manager, moves time with ms and then reads
 * battleGateway.reports and scenes. On a normal stage a clear changes the state at once, the
 * report follows about five seconds later, and the scene changes after reply has answered the
 * pending request. The pause object writes into the test's own hudLog, so the battle has to be
 * torn down before that log goes.
 */
#include <gtest/gtest.h>

#include "actors/enemies/spawnprotocol.h"
#include "core/debugmode.h"
#include "tests/battle/scene/battle_fixture.h"

namespace ov::testing {
namespace {

// A pause object that notes what the manager asks of it.
class NotedPause : public PauseControl {
public:
    // The log is kept by reference, so the vector has to outlive this object.
    explicit NotedPause(std::vector<std::string>& log) : log_(log), group_(std::make_shared<plat::Group>()) {}
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return group_; }
    void setPauseObjects(std::vector<Pausable*> list) override { objects = std::move(list); }
    void setTutorialMode(std::function<void()> skip) override { skipFunc = std::move(skip); }
    void onPauseButton(bool open) override {
        log_.push_back(std::string("onPauseButton ") + (open ? "true" : "false"));
        // The press is passed on to the registered objects, so a test that opens the overlay
        // really pauses the timeline and the others and can read their state. The pointers are
        // borrowed from the battle, not owned.
        for (auto* o : objects) open ? o->pause() : o->resume();
    }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool isShown() const override { return shown; }
    void removeAll() override { log_.push_back("pause removeAll"); }

    std::vector<Pausable*> objects;
    std::function<void()> skipFunc;
    bool shown = true;

private:
    std::vector<std::string>& log_;
    std::shared_ptr<plat::Group> group_;
};

class ManagerTest : public BattleTest {
protected:
    // The pause object notes into hudLog: the battle goes first.
    ~ManagerTest() override {
        // A derived class's members are destroyed before the base destructor runs. If the manager
        // were left to the base, a late note from the pause object would land in a vector that no
        // longer exists.
        if (manager) manager->removeAll();
        manager.reset();
    }
    BattleHudFactory withPause() {
        BattleHudFactory parts;
        parts.pauseObject = [this] {
            auto made = std::make_unique<NotedPause>(hudLog);
            // The plain pointer is taken before ownership moves to the battle. It lets a test
            // reach skipFunc, and is valid for as long as the battle keeps the object.
            pause = made.get();
            return made;
        };
        return parts;
    }
    // An enemy on stage, as the timeline spawns one.
    std::shared_ptr<EnemyCharacter> spawnEnemy(const std::string& role = "") {
        // The order holds the enemy number, height, speed multiple, gold, experience, role and
        // drop list. Going straight to the pool puts an enemy on stage without waiting for a
        // script row.
        return spawnProtocol(manager->parts().pool(), SpawnOrder{50001, 480, 1, 10, 5, role, plat::Json::array()});
    }
    void reply() {
        ASSERT_TRUE(battleGateway.pendingReply);
        // The callback is moved out before it is called, so whatever the answer sets off can
        // replace or destroy the gateway's slot without touching the function that is still
        // running.
        auto answer = std::move(battleGateway.pendingReply);
        // The 60 differs from what these battles earn, so a test that finds it in the scene
        // parameters knows that it came from the reply and not from the report.
        answer(plat::Json{{"stageId", manager->parts().stageID()}, {"earnedGold", 60}});
    }

    std::vector<std::string> hudLog;
    NotedPause* pause = nullptr;
};

TEST_F(ManagerTest, AssemblesInOrderAndTearsDownLastFirst) {
    build(1001, withPause());
    const std::vector<std::string> parts = {"layerSetter",  "background",      "goldCounter",       "hero",
                                            "comboCheck",   "positionUpdater", "bossWarning",       "distanceManager",
                                            "enemyCounter", "enemyPool",       "collisionListener", "itemDropFactory",
                                            "gamedata",     "pauseObject"};
    EXPECT_EQ(manager->parts().ownedParts(), parts);
    // The manager's group: the layers first, then the parts drawn above them.
    const auto& children = manager->display_obj()->children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front(), manager->parts().layers().display_obj());
    // Sizes are unsigned: with fewer than two children, size() - 2 would wrap round to a huge
    // index.
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[children.size() - 2], manager->notices().fullHit());
    manager->removeAll();
    const std::vector<std::string> reversed(parts.rbegin(), parts.rend());
    // The log belongs to the manager's parts, so it has to be read after removeAll but before the
    // manager itself is reset.
    EXPECT_EQ(manager->parts().teardownLog(), reversed);
    // With the pointer empty, the fixture's destructor skips its own removeAll and the battle is
    // not torn down a second time.
    manager.reset();
}

TEST_F(ManagerTest, ASecondSystemMessageStaysItsOwnFullTime) {
    start(1001);
    manager->systemMessage("one");
    // The first message would end at about 2000 ms, 500 ms into the second. At 3400 ms the second
    // is still up after 1900 ms of its own, and at 3550 ms it is gone, so a new message has to
    // restart the hide time instead of inheriting the old one.
    ms(1500);
    manager->systemMessage("two");
    ms(1900);
    EXPECT_TRUE(manager->notices().systemMessageText()->isVisible());
    EXPECT_EQ(manager->notices().systemMessageText()->text(), "two");
    ms(150);
    EXPECT_FALSE(manager->notices().systemMessageText()->isVisible());
}

TEST_F(ManagerTest, HeldAttackAndAutoAttack) {
    start(1001);
    manager->offAttack();  // nothing held: nothing happens
    manager->autoAttack().setAuto(false);
    EXPECT_TRUE(manager->autoAttack().handControl());
    manager->onAttack();
    EXPECT_TRUE(manager->namedTimers()["attackTimer"].isActive());
    // Auto is switched on while the attack is still held: hand control ends at once, but the
    // attack timer runs on until offAttack.
    manager->autoAttack().setAuto(true);
    EXPECT_FALSE(manager->autoAttack().handControl());
    EXPECT_TRUE(manager->namedTimers()["attackTimer"].isActive()) << "auto does not end a held attack";
    manager->offAttack();
    manager->onAttack();  // while auto runs: nothing
    EXPECT_FALSE(manager->namedTimers()["attackTimer"].isActive());
    manager->stop();
    EXPECT_FALSE(manager->namedTimers()["autoCombatTimer"].isActive()) << "a hidden battle attacks no more";
}

TEST_F(ManagerTest, TheBackKeyOpensTheOverlayOnlyWhileThePauseObjectShows) {
    start(1001, withPause());
    // With the button hidden the back key has to do nothing at all: no note in the log, and the
    // distance keeps running.
    manager->hidePauseButton();
    manager->onBackKey();
    EXPECT_TRUE(hudLog.empty());
    EXPECT_FALSE(manager->parts().timeline().ifDistancePaused());
    manager->showPauseButton();
    // The key goes to onPauseButton(true), and from there NotedPause pauses its list, which is how
    // the timeline comes to be paused.
    manager->onBackKey();
    EXPECT_EQ(hudLog, std::vector<std::string>{"onPauseButton true"});
    EXPECT_TRUE(manager->parts().timeline().ifDistancePaused());
    EXPECT_EQ(manager->parts().pauseList().size(), 6u);  // background, hero, updater, pool, timeline, manager
}

TEST_F(ManagerTest, SpeedMultipleFalseIsOneEverywhere) {
    start(1001);
    auto enemy = spawnEnemy();
    manager->setEnemySpeedMultiple(0.02);
    EXPECT_DOUBLE_EQ(enemy->speedMultiple(), 0.02);
    EXPECT_DOUBLE_EQ(manager->parts().timeline().speedMultiple(), 0.02);
    // An empty multiple stands for normal speed and has to reach both the enemy and the timeline;
    // if one of them kept 0.02, the two would run at different speeds.
    manager->setEnemySpeedMultiple(std::nullopt);
    EXPECT_DOUBLE_EQ(enemy->speedMultiple(), 1);
    EXPECT_DOUBLE_EQ(manager->parts().timeline().speedMultiple(), 1);
}

TEST_F(ManagerTest, TheRecordOfAClear) {
    start(1001);
    manager->increaseHit();
    manager->increaseHit();
    manager->increaseHit();
    manager->enemyMissed();
    manager->getGold(40);
    manager->getExp(12);
    // This is set after the battle has started, yet it shows up in the record, so the value is
    // read when the record is made. It is reported beside the experience and not added to it:
    // earnedExp stays 12, not 13.2.
    data.base["expIncrease"] = 0.1;
    plat::Json record = manager->flow().endGameRecord();
    EXPECT_EQ(record["stageId"], 1001);
    EXPECT_EQ(record["gradeCount"], 4);
    EXPECT_EQ(record["earnedGold"], 40);
    EXPECT_EQ(record["earnedExp"], 12);
    EXPECT_EQ(record["gotItems"], plat::Json::array()) << "no boss killed";
    EXPECT_EQ(record["handBonus"], true);
    EXPECT_DOUBLE_EQ(record["itemExpBonus"].get<double>(), 0.1);
    manager->setIfKilledBoss();
    EXPECT_EQ(manager->flow().endGameRecord()["gotItems"], sampleStage(1001)["itemList"]);
    // One spell of auto attack costs the hand bonus for the rest of the battle; switching back
    // does not restore it.
    manager->autoAttack().setAuto(true);
    manager->autoAttack().setAuto(false);
    EXPECT_EQ(manager->flow().endGameRecord()["handBonus"], false);
}

TEST_F(ManagerTest, AClearRunsOnceAndReportsAtTheCurtain) {
    start(1001);
    auto boss = spawnEnemy("boss");
    combatResult killing;
    killing.damage = 100000;
    boss->hit(killing);
    // The boss's death ends the stage too, so a clear is asked for twice. The single report
    // further down shows that one of them took effect.
    manager->clear();
    EXPECT_EQ(manager->state(), BattleState::cleared);
    EXPECT_TRUE(manager->flow().ifKilledBoss());
    // The report is due between 4900 and 5100 ms after the clear. Until then the gateway must have
    // heard nothing.
    ms(4900);
    EXPECT_TRUE(battleGateway.reports.empty());
    ms(200);
    ASSERT_EQ(battleGateway.reports.size(), 1u);
    EXPECT_EQ(battleGateway.reports[0]["gotItems"], sampleStage(1001)["itemList"]);
    EXPECT_TRUE(manager->flow().curtain()->isVisible());
    reply();
    ASSERT_EQ(scenes.size(), 1u);
    // A scene entry is the scene's name, a space and its parameters as JSON. rfind with position 0
    // tests for a prefix, and the added space keeps a longer scene name from matching.
    EXPECT_EQ(scenes[0].rfind(std::string(playsceneManager::kResultScene) + " ", 0), 0u) << scenes[0];
    EXPECT_EQ(battleGateway.busyHidden, 1);
}

TEST_F(ManagerTest, AClearAfterTheHerosDeathIsIgnored) {
    start(1001);
    spawnEnemy();
    manager->gameOver();
    EXPECT_EQ(manager->parts().counter().count(), 0) << "every enemy returned";
    manager->clear();
    manager->stageClear();
    // Eight seconds is well past the five after which a clear would report, so an empty list means
    // that neither call started one.
    ms(8000);
    EXPECT_EQ(manager->state(), BattleState::gameOver);
    EXPECT_TRUE(battleGateway.reports.empty());
}

TEST_F(ManagerTest, RoutingAfterTheReply) {
    // openDirectingId per stage: "-" for 1001 and 1003 in the sample, 3 for 1002.
    const struct {
        int stage;
        bool seen;
        const char* scene;
    } cases[] = {{1001, false, playsceneManager::kResultScene},
                 {1002, false, playsceneManager::kEventScene},
                 {1002, true, playsceneManager::kResultScene}};
    for (const auto& c : cases) {
        scenes.clear();
        battleGateway.reports.clear();
        battleGateway.seen.clear();
        // The gateway now counts directing 3 as seen, so stage 1002 skips the event scene and goes
        // straight to the result.
        if (c.seen) battleGateway.seen.insert(3);
        // The fixture is shared by the three cases, so the previous battle is taken down before
        // the next one is built.
        if (manager) manager->removeAll();
        start(c.stage);
        manager->stageClear();
        ms(5100);
        reply();
        ASSERT_EQ(scenes.size(), 1u) << c.stage;
        EXPECT_EQ(scenes[0].rfind(std::string(c.scene) + " ", 0), 0u) << scenes[0];
        if (std::string(c.scene) == playsceneManager::kEventScene) {
            // The parameters are the text after the first space. The event scene is also told
            // where to go afterwards, with the reply's data nested inside for the result scene.
            const plat::Json params = plat::Json::parse(scenes[0].substr(scenes[0].find(' ') + 1));
            EXPECT_EQ(params["scene"], "scene_010");
            EXPECT_EQ(params["id"], 3);
            EXPECT_EQ(params["returnScene"], playsceneManager::kResultScene);
            EXPECT_EQ(params["returnSceneOptions"]["params"]["earnedGold"], 60);
        }
    }
}

TEST_F(ManagerTest, TheTutorialReportsNothingAndEndsOnTheTitle) {
    start(70001, withPause());
    ASSERT_TRUE(pause->skipFunc);
    pause->skipFunc();
    EXPECT_EQ(hudLog, std::vector<std::string>{"onPauseButton false"});
    // The tutorial takes longer than a normal clear: nothing has happened at 5900 ms and the title
    // comes by 6100 ms, with no report and no reply to wait for.
    ms(5900);
    EXPECT_TRUE(scenes.empty());
    ms(200);
    EXPECT_TRUE(battleGateway.reports.empty());
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].rfind(playsceneManager::kTitleScene, 0), 0u);
}

TEST_F(ManagerTest, TheBossLeavingAliveClearsWithoutItsDrops) {
    start(1001);
    auto boss = spawnEnemy("boss");
    boss->setBoss(false);  // as if it walked off the field
    // No killing hit is given. Returning the boss to the pool clears the stage at once, but the
    // boss does not count as killed, so the report's item list stays empty.
    boss->dispose();
    EXPECT_EQ(manager->state(), BattleState::cleared);
    EXPECT_FALSE(manager->flow().ifKilledBoss());
    ms(5100);
    ASSERT_EQ(battleGateway.reports.size(), 1u);
    EXPECT_EQ(battleGateway.reports[0]["gotItems"], plat::Json::array());
}

TEST_F(ManagerTest, TheSingleEnemyTestSpawnTakesThePlaceOfTheTimeline) {
    struct Case {
        std::optional<bool> debugMode;
        std::optional<int> oneEnemy;
        bool single;
    };
    // Without DEBUGMODE every other battle test runs the timeline.
    const Case cases[] = {{true, 50001, true}, {true, std::nullopt, false}};
    // Both settings are globals. The destructor also runs when an ASSERT leaves the test early;
    // otherwise later tests in the same process would get the single enemy in place of their
    // script.
    struct Reset {
        ~Reset() {
            DEBUGMODE.reset();
            ONEENEMY.reset();
        }
    } reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneEnemy.value_or(0));
        DEBUGMODE = c.debugMode;
        ONEENEMY = c.oneEnemy;
        if (manager) manager->removeAll();
        start(1001);
        EXPECT_EQ(manager->parts().timeline().running(), !c.single);
        if (!c.single) continue;
        // The spawn falls between 80 and 120 ms after the start, not during the set-up.
        ms(80);
        EXPECT_EQ(manager->parts().counter().count(), 0);
        ms(40);
        ASSERT_EQ(manager->parts().counter().count(), 1);
        std::shared_ptr<EnemyCharacter> enemy;
        // The pool's list also holds free enemies, so the one on stage is picked by inUse.
        for (const auto& e : manager->parts().pool().poolTable().at(50001)) {
            if (e->inUse()) enemy = e;
        }
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->groundLine(), 440);
        EXPECT_EQ(enemy->role().gold, 100);
        EXPECT_EQ(enemy->role().exp, 500);
        EXPECT_EQ(enemy->role().dropItems, plat::Json::parse(R"([{"itemNo": "10004", "gradeAdd": 0}])"));
        ms(1000);
        EXPECT_EQ(manager->parts().timeline().distance(), 0) << "no row of the script ran";
    }
}

TEST_F(ManagerTest, AScriptThatCannotBeBuiltStopsTheSetUpBeforeAnyEnemy) {
    build(1001);
    const plat::Json far = plat::Json::parse(R"([{"distance": 1e308, "eventName": "scrollStop"}])");
    EXPECT_THROW(manager->setInit(plat::Json::array(), far), plat::ScriptError);
    EXPECT_THROW(manager->setInit(plat::Json::array(), plat::Json::object()), plat::ScriptError);
    // An empty table shows that the script is checked before enemies are preloaded, so a refused
    // script leaves none behind.
    EXPECT_TRUE(manager->parts().pool().poolTable().empty());
}

TEST_F(ManagerTest, ACoinTouchedAgainDuringItsPickUpIsCreditedOnce) {
    build(1001);
    // The only row stops the scrolling, so no enemy can add gold and the coin's 7 is all there is
    // to count.
    manager->setInit(plat::Json::array(), plat::Json::parse(R"([{"distance": 0, "eventName": "scrollStop"}])"));
    manager->run();
    ms(200);
    PlayerCharacter& pc = *manager->parts().pc();
    // A coin that pops out right at the hero.
    manager->parts().drops().dropItem(*pc.image(), DropKind::gold, 7);
    // The coin needs some frames to reach the hero. The limit of 120 ends the loop if it is
    // missed, and the next check then fails instead of the test hanging.
    int frame = 0;
    while (manager->parts().inGameData().getGold() == 0 && frame++ < 120) runtime.app().advanceFrames(1);
    ASSERT_EQ(manager->parts().inGameData().getGold(), 7) << "the hero picked the coin up";
    const auto coin = manager->parts().drops().lastDrop();
    // The contact ends and begins again, as when the hero jumps off the coin and lands on it.
    const plat::Point at = coin->image()->getPosition();
    // Three frames 400 pixels away end the contact, and moving back begins a new one. Without
    // frames in between, the collision step would not see the coin leave.
    coin->image()->setPosition(at.x, at.y - 400);
    runtime.app().advanceFrames(3);
    coin->image()->setPosition(at.x, at.y);
    runtime.app().advanceFrames(3);
    // If the coin had already gone back to its pool, nothing could be touched again and the gold
    // check would pass without proving anything.
    ASSERT_TRUE(coin->inUse()) << "still within its pick-up effect";
    EXPECT_EQ(manager->parts().inGameData().getGold(), 7) << "touching it again credits nothing more";
}

}  // namespace
}  // namespace ov::testing
