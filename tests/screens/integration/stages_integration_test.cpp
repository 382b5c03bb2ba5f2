// The entry chain against the local backend (devserver/): a sample stage
// started from the adventure list, a used-up limited stage reset for
// diamonds and left unstarted, and a stage of another weekday refused.

#include <gtest/gtest.h>

#include <memory>

#include "screens/stages/dungeon.h"
#include "screens/stages/mapselect.h"
#include "tests/screens/integration/screens_integration_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Holds whichever list a test opens and records scene changes instead of making them. A test may
// also run without a list, so the destructor checks for one; no test here may end with an alert.
class StagesIntegrationTest : public ScreensIntegrationTest {
protected:
    StagesIntegrationTest() { newPlayer("stages"); }
    ~StagesIntegrationTest() override {
        if (list) list->removeAll();
        EXPECT_FALSE(alerted());
    }
    // Counts the startGame records in the log, those made directly by a test included.
    int startGames() const {
        int n = 0;
        for (const Json& record : ui.logs) n += record.value("name", "") == "startGame" ? 1 : 0;
        return n;
    }
    // The callback stands in for entering a scene: it only notes the name and parameters, so a
    // test can inspect them and no scene is loaded.
    StageListContext listContext() {
        return {*context, *net, [this](const std::string& name, const Json& params) {
                    entered.push_back({name, params});
                }};
    }
    // Works for each list type derived from MapSelectBase. The fixture keeps the list alive, so
    // the returned reference holds until the next open() or the end of the test.
    template <typename List>
    List& open(int stageId) {
        auto made = std::make_shared<List>(listContext());
        made->initialize();
        made->show(Json(stageId));
        made->refresh();
        list = made;
        return *made;
    }

    std::shared_ptr<MapSelectBase> list;
    std::vector<std::pair<std::string, Json>> entered;
};

TEST_F(StagesIntegrationTest, ASampleStageReachesTheLoadingScene) {
    const double fate = net->getStamina().value_or(0);
    MapSelect& adventure = open<MapSelect>(1001);
    // Without a visible enter button the press below would prove nothing, so the test stops here.
    ASSERT_TRUE(adventure.des().parts().enter->isVisible());
    adventure.pressEnter();
    runUntil([this] { return !entered.empty(); });
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].first, "scene.loadingscene");
    const Json& params = entered[0].second;
    EXPECT_EQ(params["stageID"], 1001);
    EXPECT_EQ(params["nextScene"], "scene.playscene.playscene");
    EXPECT_EQ(params["items"],
              Json::parse(R"([{"itemNo": "31002", "gradeAdd": 0}, {"itemNo": "10004", "gradeAdd": 0}])"));
    // Checked before the first element is read.
    ASSERT_TRUE(params["stageInfo"].is_array());
    EXPECT_EQ(params["stageInfo"][0]["eventName"], "setScrollSpeed");
    // Entering this stage costs one stamina, taken from the value read before the list was opened.
    EXPECT_EQ(net->getStamina(), fate - 1);
    EXPECT_FALSE(adventure.display_obj()->isVisible());
}

TEST_F(StagesIntegrationTest, AUsedUpLimitedStageIsResetForDiamondsAndNotStarted) {
    // Uses up the stage's only run through the gateway, without the list. The player is then
    // reloaded so that the local run count shows it before the list is built.
    await([this](Continuation done) { net->cloud().startGame(owner, 4001, done); });
    await([this](Continuation done) { net->cloud().getUser(owner, done); });
    ASSERT_EQ(net->progress().getStageRunCount(4001), 1);
    const double cash = net->getCash().value_or(0);
    Dungeon& dungeon = open<Dungeon>(4001);
    EXPECT_EQ(dungeon.des().parts().limitLeft->text(), "0");
    dungeon.pressEnter();
    // Pressing enter with no runs left asks first, naming the price of 10. Nothing is reset until
    // the question is answered with yes.
    runUntil([this] { return ui.has("resetStage:10"); });
    ui.pressYes();
    settle();
    EXPECT_EQ(net->getCash(), cash - 10);
    EXPECT_EQ(net->progress().getStageRunCount(4001), 0);
    EXPECT_EQ(dungeon.des().parts().limitLeft->text(), "1");
    // The one start is the call made at the top: the reset gives the run back but does not go on
    // into the stage.
    EXPECT_EQ(startGames(), 1);
    EXPECT_TRUE(entered.empty());
}

TEST_F(StagesIntegrationTest, AStageOfAnotherWeekdayShowsTheWeekdayPopup) {
    // Weekdays run from 1 to 7 and wrap: day 3 gives 4, and day 7 gives 7 % 7 + 1 = 1. The stage
    // number adds this to 8100, so on day 3 stage 8104 is tried.
    const int tomorrow = net->clock().getWeekDay() % 7 + 1;
    // The chain is run directly, without a list in front of it, so the refusal comes from the
    // chain or the backend and not from a list.
    EntryChain chain(*context, *net, [this](const std::string& name, const Json& params) {
        entered.push_back({name, params});
    });
    chain.run(8100 + tomorrow, {});
    runUntil([this] { return ui.has("popup:|It is not possible entry time."); });
    // Lets any request still open finish, so that a late start would be counted below.
    settle();
    EXPECT_EQ(startGames(), 0);
    EXPECT_TRUE(entered.empty());
}

}  // namespace
}  // namespace ov::test
