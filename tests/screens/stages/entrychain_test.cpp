// The entry chain over the real gateway and the recording HTTP fake: each
// failing check, the start and its record, the consecutive start, one start
// per press, and a step put in front.

#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "screens/stages/entrychain.h"
#include "screens/stages/mapselect.h"
#include "tests/screens/stages/stages_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Stands in for the answer to startGame. Its stamina of 3 must show up in the net's own count,
// while itemList and stageInfo must travel on into the parameters of the loading scene.
const Json kReply = Json::parse(R"({"stamina": 3, "itemList": [{"itemNo": "31002", "gradeAdd": 1}],
    "stageInfo": [{"distance": 0, "eventName": "setScrollSpeed", "value": 8}]})");

class EntryChainTest : public StagesTest {
protected:
    // The scene entry only writes into entered, so no scene is built. That vector belongs to the
    // base class and therefore exists before the chain that captures this.
    EntryChainTest()
        : chain(*context, *net, [this](const std::string& name, const Json& params) {
              entered.push_back({name, params});
          }) {}

    // The hooks go in the order refresh, close, switch off. Each has its own counter, so a test
    // can tell which one a path used and how often.
    EntryHooks hooks() {
        return {[this] { ++refreshes; }, [this] { ++closes; }, [this] { ++switchOffs; }};
    }
    // Counts over all the requests the fake has recorded since the test began, so a test that runs
    // the chain in a loop has to compare with a count taken before.
    int startGames() const {
        int n = 0;
        for (const auto& request : http.sent) n += request.request.url.ends_with("/startGame") ? 1 : 0;
        return n;
    }
    // Starts a consecutive run, so a failing check can be seen to end it.
    void runToChecks(int stageId, double adventNo = 2) {
        // Stops with the tables answered, which is where the checks speak up. A failed assertion
        // here leaves only this helper, and the calling test goes on.
        chain.runConsecutive(stageId, hooks());
        ASSERT_EQ(lastFunction(), "getDataInfo");
        answerTables(adventNo);
    }

    EntryChain chain;
    int refreshes = 0, closes = 0, switchOffs = 0;
};

TEST_F(EntryChainTest, AStartSendsStartGameAndEntersTheLoadingScene) {
    chain.run(101, hooks());
    EXPECT_TRUE(chain.running());
    // The busy sign is the first thing shown, before the tables have been answered.
    EXPECT_EQ(ui.shown.front(), "showBusy");
    answerTables();
    ASSERT_EQ(lastFunction(), "startGame");
    EXPECT_EQ(lastBody()["stageId"], 101);
    answerResult(kReply);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].name, "scene.loadingscene");
    // The names change on the way: itemList of the reply arrives as items, and the stageId sent in
    // the request becomes stageID.
    EXPECT_EQ(entered[0].params, Json::parse(R"({"stageID": 101, "items": [{"itemNo": "31002", "gradeAdd": 1}],
        "stageInfo": [{"distance": 0, "eventName": "setScrollSpeed", "value": 8}],
        "nextScene": "scene.playscene.playscene"})"));
    EXPECT_EQ(switchOffs, 1);
    EXPECT_EQ(net->getStamina(), 3);
    EXPECT_FALSE(chain.running());
}

TEST_F(EntryChainTest, TheConsecutiveStartTakesTheFirstBattleOff) {
    chain.runConsecutive(101, hooks());
    // The count is already 59 here, before any answer. The same number after the reply shows that
    // entering the battle takes no second one off.
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 59);
    EXPECT_TRUE(ui.autoCombat);
    answerTables();
    answerResult(kReply);
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 59);
}

TEST_F(EntryChainTest, EachFailingCheckShowsItsPopupEndsTheRunAndSendsNoStart) {
    // For days counted 1 to 7 this gives the next one: 3 becomes 4, and 7 % 7 + 1 wraps to 1. It
    // can't equal today, so the weekday check must fail.
    const int tomorrow = net->clock().getWeekDay() % 7 + 1;
    // Each patch breaks one check. For entries, a canPlayCount of 1 meets the run_count of 1
    // recorded below, so none is left; for advent, the stage wants number 2 while the tables
    // answer 0.
    struct Case {
        const char* what;
        Json patch;
        double adventNo;
        std::string popup;
        int refreshes, switchOffs;
    } cases[] = {
        {"weekday", {{"week", tomorrow}}, 2, "popup:|It is not possible entry time.", 0, 0},
        {"fate", {{"useFate", 5}}, 2, "lack:stamina", 0, 0},
        {"entries", {{"canPlayCount", 1}}, 2, "resetStage:10", 1, 0},
        {"advent",
         {{"adventNo", 2}},
         0,
         "popup:Advent Dungeon did not open.|Please enter at the next Advent time!",
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json patch = c.patch;
        patch["stageID"] = 101;
        setStages({patch});
        setRecords(Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 1}}}));
        // Popups and counters start afresh, or a popup of an earlier case could satisfy this one.
        ui.shown.clear();
        refreshes = switchOffs = 0;
        const int before = startGames();
        runToChecks(101, c.adventNo);
        EXPECT_TRUE(ui.has(c.popup));
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
        EXPECT_TRUE(ui.autoCombat);  // ending a run leaves automatic attack on
        EXPECT_EQ(startGames(), before);
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(switchOffs, c.switchOffs);
        EXPECT_FALSE(chain.running());
        // Closes the popup before the next case. After the weekday popup this also calls the
        // refresh hook, which is why the counters are set back at the top of the loop and not
        // here.
        ui.pressOk();
    }
    EXPECT_TRUE(entered.empty());
}

TEST_F(EntryChainTest, AStageItsTablesCannotBuildIsRefusedBeforeStartGame) {
    // A path, a name without a background and a value that isn't text: the tables arrive, but the
    // map is checked before any request to start goes out.
    for (const Json& map : {Json("../../x"), Json("no_such_background"), Json(7)}) {
        SCOPED_TRACE(map.dump());
        setStages({{{"stageID", 101}, {"map", map}}});
        ui.shown.clear();
        runToChecks(101);
        EXPECT_EQ(startGames(), 0) << "no fate is spent on it";
        ASSERT_FALSE(ui.shown.empty());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and leaves the rest of the message free.
        EXPECT_EQ(ui.shown.back().rfind("alert:error|", 0), 0u) << ui.shown.back();
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
        EXPECT_FALSE(chain.running());
    }
    EXPECT_TRUE(entered.empty());
}

TEST_F(EntryChainTest, AReplyWhoseScriptCannotBeBuiltEntersNoBattle) {
    // An object in place of a list, a distance near the limit of a double, an enemy number too
    // large for 32 bits, and an enemy number that can't be built. Unlike a bad map, these come
    // with the reply, so startGame has already been sent.
    const Json scripts[] = {
        Json::object(),
        Json::parse(R"([{"distance": 1e308, "eventName": "scrollStop"}, {"distance": 1, "eventName": "setMp"}])"),
        Json::parse(R"([{"distance": 1, "eventName": "enemyShow", "enemyNo": 1e12, "showRate": 100}])"),
        Json::parse(R"([{"distance": 1, "eventName": "enemyShow", "enemyNo": 777, "showRate": 100}])"),
    };
    for (const Json& script : scripts) {
        SCOPED_TRACE(script.dump());
        ui.shown.clear();
        chain.run(101, hooks());
        answerTables();
        ASSERT_EQ(lastFunction(), "startGame");
        // Everything but the script stays as in the good reply, so a refusal can come only from
        // stageInfo.
        Json reply = kReply;
        reply["stageInfo"] = script;
        answerResult(reply);
        EXPECT_EQ(ui.shown.back().rfind("alert:error|", 0), 0u) << ui.shown.back();
        EXPECT_FALSE(chain.running());
    }
    Json missing = kReply;
    missing.erase("stageInfo");
    chain.run(101, hooks());
    answerTables();
    answerResult(missing);
    // Nothing clears entered in this test, so one check at the end covers the four scripts and the
    // reply without a script.
    EXPECT_TRUE(entered.empty());
}

TEST_F(EntryChainTest, TheWeekdayPopupRefreshesTheListWhenClosed) {
    setStages({{{"stageID", 101}, {"week", net->clock().getWeekDay() % 7 + 1}}});
    runToChecks(101);
    // The refresh waits for the popup to be closed; the popup alone must not trigger it.
    EXPECT_EQ(refreshes, 0);
    ui.pressOk();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(EntryChainTest, AFullBagOffersTheEquipmentSceneAndClosesTheList) {
    // A bag of 4 can't have the 5 free spaces the check asks for, even when it is empty.
    loadPlayer(5, Json::object(), {{"maxInventoryCount", 4}});
    runToChecks(101);
    EXPECT_TRUE(ui.has(
        "yesno:Your Equip bag is full !!|A minimum of 5 spaces is required.\nWould you like to organize your Equip Bag?"));
    // The run ends as soon as the question appears, whatever the player answers.
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    ui.pressYes();
    EXPECT_TRUE(ui.has("scene:scene.equipscene.equipscene"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(startGames(), 0);
}

TEST_F(EntryChainTest, ResetPricesFollowTheTableThenCostAThousand) {
    setStages({{{"stageID", 101}, {"canPlayCount", 2}}});
    // Pairs of resets already made and the price of the next one. From 6 resets on the price stays
    // at 1000. The run_count of 2 equals canPlayCount, so each case reaches the reset offer.
    const std::pair<int, std::string> cases[] = {{0, "10"}, {1, "20"}, {5, "320"}, {6, "1000"}, {9, "1000"}};
    for (const auto& [resets, price] : cases) {
        setRecords(Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 2}, {"reset", resets}}}));
        runToChecks(101);
        EXPECT_TRUE(ui.has("resetStage:" + price)) << resets;
    }
}

TEST_F(EntryChainTest, APaidResetRestoresEntriesButStartsNothing) {
    setStages({{{"stageID", 101}, {"canPlayCount", 2}}});
    setRecords(Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 2}}}));
    runToChecks(101);
    // The list refreshes once when the offer appears and once more when the paid reset is
    // answered, which makes the 2 below.
    EXPECT_EQ(refreshes, 1);
    ui.pressYes();
    ASSERT_EQ(lastFunction(), "resetStageRunCount");
    answerResult({{"cash", 490},
                  {"stages", Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 0}, {"reset", 1}}})}});
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(net->getCash(), 490);
    EXPECT_EQ(net->progress().getStageRunCount(101), 0);
    EXPECT_EQ(startGames(), 0);
    EXPECT_TRUE(entered.empty());
}

TEST_F(EntryChainTest, OneStartPerPress) {
    chain.run(101, hooks());
    chain.run(101, hooks());
    chain.runConsecutive(101, hooks());
    EXPECT_EQ(requests(), 1u);
    // The refused consecutive start must leave the count alone; had it been let in, it would read
    // 59.
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    answerTables();
    chain.run(101, hooks());  // startGame is still out
    answerResult(kReply);
    EXPECT_EQ(startGames(), 1);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(EntryChainTest, AStageTheTableLacksSendsNothing) {
    chain.run(999, hooks());
    chain.runConsecutive(999, hooks());
    // An unknown stage stops the chain before it even asks for the tables, and no consecutive run
    // is begun.
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(chain.running());
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
}

// The result screen's order: the tables, its own steps, then the stage's row
// as the refreshed tables hold it.
TEST_F(EntryChainTest, StepsGivenToRunFirstFollowTheTablesAndTheRowIsReadAfterThem) {
    std::vector<std::string> order;
    // The step receives the stage id and a next function. The chain waits until next is called,
    // here only when the step's own request has been answered.
    chain.refreshFirst({[&](const Json& id, std::function<void()> next) {
                            order.push_back("records " + plat::toText(id));
                            net->cloud().checkResetStages(owner, [next, &order](const Json&) {
                                order.push_back("reply");
                                next();
                            });
                        },
                        true});
    chain.run(101, hooks());
    ASSERT_EQ(lastFunction(), "getDataInfo");
    EXPECT_TRUE(order.empty());
    // The refresh brings a dearer row.
    setStages({{{"stageID", 101}, {"useFate", 99}}});
    answerTables();
    EXPECT_EQ(order, (std::vector<std::string>{"records 101"}));
    ASSERT_EQ(lastFunction(), "checkResetStages");
    answerResult({{"stages", Json::array()}});
    EXPECT_EQ(order.back(), "reply");
    // The price of 99 came after the press. A row read at the press would have let the start
    // through, so this popup proves the late reading.
    EXPECT_TRUE(ui.has("lack:stamina"));
    EXPECT_EQ(startGames(), 0);
    EXPECT_FALSE(chain.running());

    // A stage the refreshed tables no longer hold is not started.
    setStages();
    // The step given to refreshFirst is still in place for this second run, so its request needs
    // an answer too before the chain looks for the row.
    chain.run(101, hooks());
    Json rows = Json::array();
    for (const Json& row : fixtureStages())
        if (row["stageID"] != 101) rows.push_back(row);
    setTable("stageinfo", rows);
    answerTables();
    answerResult({{"stages", Json::array()}});
    EXPECT_EQ(startGames(), 0);
    EXPECT_FALSE(chain.running());
}

TEST_F(EntryChainTest, TheListStartsItsSelectionAndSwitchesOffWithTheBackKeyHandedBack) {
    auto list = std::make_shared<MapSelect>(listContext());
    list->initialize();
    bool below = false;
    // Pushed before the list is shown, so the list's handler lies above it and must come off
    // before this one can answer.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&below] { below = true; }));
    list->show(101);
    list->refresh();
    setStages({{{"stageID", 101}, {"adventNo", 2}}});
    tap(*list->des().parts().enter);
    // The stage belongs to advent 2 and the tables answer 0, so the check fails and switches the
    // list off.
    answerTables(0);
    EXPECT_FALSE(list->display_obj()->isVisible());
    EXPECT_FALSE(list->holdsBackKey());
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_TRUE(below);
    list->removeAll();
}

}  // namespace
}  // namespace ov::test
