// The result screen on the virtual clock over the real gateway: the item
// merge, what run shows and when, the pop-up chain against the run count and
// the auto replay, where each button leads, the next-stage button, and one
// stage start per showing.

#include <gtest/gtest.h>

#include "growth/skills/skill.h"
#include "online/gateway/module_network.h"
#include "story/diary/diaryopenpopup.h"
#include "tests/screens/result/result_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

std::vector<int> counts(const std::vector<Json>& merged) {
    std::vector<int> out;
    for (const Json& entry : merged) out.push_back(entry["count"].get<int>());
    return out;
}

// The records are read from the last to the first, as the newest is at the end. For A, B, A the
// last A opens an entry, B opens the second, and the first A joins its kind, which gives counts of
// 2 and 1.
TEST(MergeGotItemsTest, RecordsJoinTheirKindNewestFirst) {
    struct Case {
        const char* what;
        const char* items;
        std::vector<int> itemNos, counts;
    } cases[] = {
        {"A, B, A",
         R"([{"itemNo": 31001, "grade": 1, "quality": 1}, {"itemNo": 32001, "grade": 1, "quality": 1},
                      {"itemNo": 31001, "grade": 1, "quality": 1}])",
         {31001, 32001},
         {2, 1}},
        {"three without a grade", R"([{"itemNo": 10004}, {"itemNo": 10004}, {"itemNo": 10004}])", {10004}, {3}},
        {"a grade split",
         R"([{"itemNo": 31001, "grade": 1, "quality": 1}, {"itemNo": 31001, "grade": 2, "quality": 1}])",
         {31001, 31001},
         {1, 1}},
        {"a quality split",
         R"([{"itemNo": 31001, "grade": 1, "quality": 1}, {"itemNo": 31001, "grade": 1, "quality": 2}])",
         {31001, 31001},
         {1, 1}},
        // As written it would add to both entries and count four items for three.
        {"no grade joins the first match only",
         R"([{"itemNo": 31001}, {"itemNo": 31001, "grade": 1, "quality": 1}, {"itemNo": 31001, "grade": 2, "quality": 1}])",
         {31001, 31001},
         {2, 1}},
        {"empty", "[]", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Json> merged = mergeGotItems(Json::parse(c.items));
        std::vector<int> numbers;
        for (const Json& entry : merged) numbers.push_back(entry["itemNo"].get<int>());
        EXPECT_EQ(numbers, c.itemNos);
        EXPECT_EQ(counts(merged), c.counts);
    }
    // The newest record has no grade, and the merged entry must not borrow one from the older
    // record of the same item.
    EXPECT_EQ(
        mergeGotItems(Json::parse(R"([{"itemNo": 31001, "grade": 2, "quality": 1}, {"itemNo": 31001}])"))[0].value(
            "grade", Json()),
        Json())
        << "the entry is the newest record itself";
}

class ResultScreenTest : public ResultTest {
protected:
    // The screen is made after the fixture's tables are filled. Tests that change the stages or
    // the player, or that run several cases, make a new one.
    ResultScreenTest() : result(makeResult()) { rt.stage().insert(result->display_obj()); }
    std::shared_ptr<Result> result;
};

TEST_F(ResultScreenTest, RunFillsTheStageStampGoldAndSlots) {
    // Seven numbers of two kinds make 14 different items. The extra 31001 at the end is the newest
    // record, so its kind moves to the first slot with a count of 2.
    Json items = Json::array();
    for (int n = 1; n <= 7; ++n)
        for (int kind : {31, 32}) items.push_back({{"itemNo", kind * 1000 + n}, {"grade", 2}, {"quality", 3}});
    items.push_back({{"itemNo", 31001}, {"grade", 2}, {"quality", 3}});
    result->run(reply({{"grade", 8}, {"earnedGold", 12345}, {"gotItems", items}}));
    // The reply carries the stage as the string "101", and the screen holds it as a number.
    EXPECT_EQ(result->stageID(), 101);
    EXPECT_EQ(result->widgets().stageName()->text(), "Stage 101");
    EXPECT_EQ(result->widgets().fateCost()->text(), "1");
    EXPECT_EQ(result->widgets().rankStamp()->sheetFrame(), result->sheet()->frameIndex("icon_orv_grade_result"));
    // The stamp starts unseen at six times its size and comes down to normal size while it fades
    // in.
    EXPECT_DOUBLE_EQ(result->widgets().rankStamp()->xScale(), 6);
    EXPECT_DOUBLE_EQ(result->widgets().rankStamp()->alpha(), 0);
    EXPECT_EQ(result->widgets().goldText()->text(), "0");
    // 15 frames are early enough to catch the gold between its two ends.
    seconds(0.25);
    const std::string partial = result->widgets().goldText()->text();
    EXPECT_NE(partial, "0");
    EXPECT_NE(partial, "12,345");
    seconds(2);
    EXPECT_EQ(result->widgets().goldText()->text(), "12,345");
    EXPECT_DOUBLE_EQ(result->widgets().rankStamp()->xScale(), 1);
    EXPECT_DOUBLE_EQ(result->widgets().rankStamp()->alpha(), 1);
    // Fourteen kinds: the first ten show, newest first, the repeated one with its count.
    ASSERT_EQ(result->merged().size(), 14u);
    for (int i = 0; i < Result::kSlots; ++i) EXPECT_TRUE(shown(*result->widgets().slot(i).icon())) << i;
    EXPECT_TRUE(shown(*result->widgets().slot(0).countText()));
    EXPECT_EQ(result->widgets().slot(0).countText()->text(), "2");
    EXPECT_FALSE(result->widgets().slot(0).bgBox()->isVisible());
    // The icon sits in the slot's own group, while the element mark has another parent, so that no
    // slot drawn later can cover it.
    EXPECT_EQ(result->widgets().slot(9).icon()->parent(), result->widgets().slot(9).display_obj().get());
    EXPECT_NE(result->widgets().slot(9).elementIcon()->parent(), result->widgets().slot(9).display_obj().get())
        << "marks above the slots";
}

TEST_F(ResultScreenTest, EmptyItemsLeaveEverySlotEmptyAndNoGoldStaysZero) {
    result->run(reply({{"earnedGold", 0}}));
    for (int i = 0; i < Result::kSlots; ++i) EXPECT_FALSE(shown(*result->widgets().slot(i).icon())) << i;
    // Looks at every frame, because a count from zero to zero could show some other number on the
    // way and still end right.
    for (int step = 0; step < 40; ++step) {
        frames();
        EXPECT_EQ(result->widgets().goldText()->text(), "0");
    }
}

// The same screen runs all three replies, so a bonus shown by one case has to be hidden again by
// the next. The hand bonus is only a flag in the reply, and its 20% is a fixed text.
TEST_F(ResultScreenTest, BonusesShowTheirPercentOneSecondAfterTheScreenFills) {
    struct Case {
        const char* what;
        Json patch;
        std::array<const char*, 3> texts;  // equipment, rank, hand; null: hidden
    } cases[] = {
        {"equipment only", {{"itemExpBonus", 0.05}}, {"5%", nullptr, nullptr}},
        {"the hand bonus", {{"handBonus", true}}, {nullptr, nullptr, "20%"}},
        {"all three", {{"itemExpBonus", 0.3}, {"gradeBonus", 0.15}, {"handBonus", true}}, {"30%", "15%", "20%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        result->run(reply(c.patch));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(result->widgets().bonusIcon(i)->isVisible(), c.texts[i] != nullptr) << i;
            if (!c.texts[i]) continue;
            EXPECT_EQ(result->widgets().bonusText(i)->text(), c.texts[i]);
            // A bonus that applies is visible from the start but fully transparent, so isVisible
            // alone doesn't tell whether the player sees it yet.
            EXPECT_DOUBLE_EQ(result->widgets().bonusIcon(i)->alpha(), 0);
        }
        // The texts are still transparent at 0.9 seconds, and by 1.9 seconds both the fade and the
        // scaling are over.
        seconds(0.9);
        for (int i = 0; i < 3; ++i)
            if (c.texts[i]) {
                EXPECT_DOUBLE_EQ(result->widgets().bonusText(i)->alpha(), 0) << i;
            }
        seconds(1);
        for (int i = 0; i < 3; ++i) {
            if (!c.texts[i]) continue;
            EXPECT_DOUBLE_EQ(result->widgets().bonusIcon(i)->alpha(), 1) << i;
            EXPECT_DOUBLE_EQ(result->widgets().bonusText(i)->xScale(), 1) << i;
        }
    }
}

TEST_F(ResultScreenTest, BothGaugesCountTheReply) {
    // The gauges count from the values before the battle plus what was earned. The hero goes from
    // 90 by 30 to level 3 with 20, although charLv in this reply still says 2. The hideout goes
    // from 50 to 70 of 100 and stays at level 5.
    result->run(reply({{"charExpBefore", 90}, {"earnedExp", 30}, {"azitExpBefore", 50}, {"earnedAzitExp", 20}}));
    // About 126 frames, a little more than the 120 steps of a gauge.
    seconds(2.1);
    EXPECT_EQ(result->widgets().charGauge().level(), 3);
    EXPECT_NEAR(result->widgets().charGauge().exp(), 20, 1e-9);
    EXPECT_EQ(result->widgets().charLevelText()->text(), "Dadazed LV. 3");
    EXPECT_EQ(result->widgets().azitGauge().level(), 5);
    EXPECT_EQ(result->widgets().azitLevelText()->text(), "LV. 5");
    EXPECT_EQ(result->widgets().azitGauge().addNum()->text(), "+20");
}

// The replay depends on two things: battles left in the run, and a chain that did not end the run.
// A hideout level-up or a diary sets the count to 0, while an opened hero leaves it alone. A
// replay takes one battle, so 30 becomes 29.
TEST_F(ResultScreenTest, ThePopupChainAgainstTheRunDecidesTheReplay) {
    struct Case {
        const char* what;
        Json patch;
        int count;
        std::vector<std::string> popups;
        int countAfter;
        bool replays;
    } cases[] = {
        {"nothing to show, a run going", Json::object(), 30, {}, 29, true},
        {"nothing to show, no run", Json::object(), 0, {}, 0, false},
        {"a hideout level-up ends the run", {{"azitLv", 6}}, 30, {"azit"}, 0, false},
        {"a hero opened keeps the run", {{"openCharacter", 20003}}, 30, {"char"}, 29, true},
        {"diaries end the run", {{"openDiaryIds", {3}}}, 30, {"diary"}, 0, false},
        {"all three in order",
         {{"azitLv", 6}, {"openCharacter", "20004"}, {"openDiaryIds", {3}}},
         30,
         {"azit", "char", "diary"},
         0,
         false},
        {"the 60th result of a run does not replay", Json::object(), 0, {}, 0, false},
        {"the 59th does, and takes the last battle", Json::object(), 1, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        result = makeResult();
        rt.stage().insert(result->display_obj());
        // Fills the run to its 60 battles, then takes battles off until c.count are left; for 30
        // the loop runs 30 times.
        net->session().setConsecutiveBattle();
        for (int i = c.count; i < PlaySession::kConsecutiveRun; ++i) net->session().decreaseConsecutiveBattle();
        // The request list grows through all the cases, so each one compares with the number it
        // started from.
        const int chains = sent("getDataInfo");
        result->run(reply(c.patch));
        answerGetUser();
        // Each face is closed a second after it opened; the diary pop-up ends the chain.
        std::vector<std::string> seen;
        // The hideout and hero faces share one pop-up. Closing a face runs the next link, which
        // may open the other face at once, so the loop goes on until the pop-up stays hidden. 61
        // frames are needed each time, because a tap within the first second is ignored.
        while (result->lvUpPopup().display_obj()->isVisible()) {
            seen.push_back(result->lvUpPopup().azitFace()->isVisible() ? "azit" : "char");
            frames(61);
            tap(*result->lvUpPopup().backdrop());
        }
        if (result->diaryOpenPopup().display_obj()->isVisible()) seen.push_back("diary");
        EXPECT_EQ(seen, c.popups);
        // Left out for a replay, which takes a battle after the banner was refreshed: with one
        // battle left the banner can still show while the count ends at 0.
        if (!c.replays) {
            EXPECT_EQ(banner->shownNow, c.countAfter > 0);
        }
        // Long enough for a replay to start if there is one. Its first request is getDataInfo,
        // which is therefore the one counted.
        seconds(5);
        EXPECT_EQ(sent("getDataInfo") - chains, c.replays ? 1 : 0);
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), c.countAfter);
        result->removeAll();
    }
}

// Each case begins with 30 battles left, so countAfter tells three results apart: 30 means the run
// was kept, 0 that it was ended, and 59 that a new run of 60 began and its first battle was taken.
TEST_F(ResultScreenTest, ButtonsLeadToTheirScenesAndEndTheRunAsTheTableSays) {
    struct Case {
        const char* what;
        void (Result::*press)();
        std::string scene;
        Json params;
        int countAfter;
        int started;  // the stage the start chain asks for, or 0
    } cases[] = {
        {"map select", &Result::onMapSelect, Result::kMapSelectScene, {{"stageID", 101}}, 0, 0},
        {"town keeps the run", &Result::onBack, Result::kVillageScene, Json::object(), 30, 0},
        {"inventory", &Result::onInventory, Result::kEquipScene, Json::object(), 0, 0},
        {"play again", &Result::onPlayAgainButton, "", nullptr, 0, 101},
        {"next stage keeps the run", &Result::onNextStage, "", nullptr, 30, 102},
        {"consecutive starts a run of 60", &Result::onConsecutive, "", nullptr, 59, 101},
        {"skill", &Result::onSkill, "", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        result = makeResult();
        result->run(reply());
        // The player request that run sends has to be answered first, so that the requests counted
        // below come from the button alone.
        answerGetUser();
        net->session().setConsecutiveBattle();
        for (int i = 30; i < PlaySession::kConsecutiveRun; ++i) net->session().decreaseConsecutiveBattle();
        entered.clear();
        const std::size_t before = requests();
        ((*result).*c.press)();
        // A button that starts a stage changes no scene when it is pressed; that happens only once
        // the server has accepted the start.
        if (c.scene.empty()) {
            EXPECT_TRUE(entered.empty());
        } else {
            ASSERT_EQ(entered.size(), 1u);
            EXPECT_EQ(entered[0].name, c.scene);
            EXPECT_EQ(entered[0].params, c.params);
        }
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), c.countAfter);
        if (c.started) {
            ASSERT_GT(requests(), before);
            // The tables, then the stage records, then the checks on the refreshed row.
            EXPECT_EQ(lastFunction(), "getDataInfo");
            answerTables();
            EXPECT_EQ(lastFunction(), "checkResetStages");
            answerResult({{"stages", Json::array()}});
            // The stage number goes out in the startGame request: 101 for the same stage again,
            // 102 for the next one in the fixture's chain.
            EXPECT_EQ(lastBody()["stageId"], c.started);
            answerResult({{"stamina", 3}, {"itemList", Json::array()}, {"stageInfo", Json::array()}});
            // The last answer is what leads to the loading scene and hides this screen.
            ASSERT_EQ(entered.size(), 1u);
            EXPECT_EQ(entered[0].name, "scene.loadingscene");
            EXPECT_FALSE(result->display_obj()->isVisible());
        } else {
            // The other buttons must not talk to the server at all.
            EXPECT_EQ(requests(), before);
        }
        // Skill opens a panel on this screen, so neither a scene nor a request can prove that it
        // worked.
        if (std::string(c.what) == "skill") {
            EXPECT_TRUE(shown(*result->skillPanel().display_obj()));
        }
        result->removeAll();
    }
}

TEST_F(ResultScreenTest, TheReloadedPlayerChecksTheLocksAgain) {
    // The inventory needs hideout level 1 and the skills need level 2, so this player begins with
    // only the first of the two buttons.
    loadPlayer(1);
    result = makeResult();
    result->run(reply());
    EXPECT_TRUE(result->widgets().inventoryButton().button->isVisible());
    EXPECT_FALSE(result->widgets().skillButton().button->isVisible());
    Json reloaded = userData;
    reloaded["user"]["azitPointer"]["level"] = 2;
    // This answers the getUser request sent by run. The new level 2 opens the skill button without
    // another run.
    answerResult(reloaded);
    EXPECT_TRUE(result->widgets().skillButton().button->isVisible());
    EXPECT_TRUE(result->widgets().skillButton().exc->isVisible()) << "not visited yet";
}

TEST_F(ResultScreenTest, TheNextStageButtonNeedsAKnownNextStage) {
    // Stage 101 leads to a stage in the list, 102 names one that isn't in it, and 103 is itself
    // missing. Only the first gives a button.
    setStages({{{"stageID", 101}, {"nextStageID", 102}}, {{"stageID", 102}, {"nextStageID", 9999}}});
    const std::pair<const char*, bool> cases[] = {{"101", true}, {"102", false}, {"103", false}};
    for (const auto& [stage, button] : cases) {
        SCOPED_TRACE(stage);
        result = makeResult();
        result->run(reply({{"stageId", stage}}));
        EXPECT_EQ(result->widgets().nextStageButton()->isVisible(), button);
        result->onNextStage();
        // Calling the handler directly must do nothing when the button is hidden: the last request
        // is then still the player request made by run.
        EXPECT_EQ(lastFunction(), button ? "getDataInfo" : "getUser_client");
        result->removeAll();
    }
}

// With a run going, the replay is already waiting when the player picks the next stage after a
// second. If it were not dropped, it would start a second stage on top of the one chosen by hand.
TEST_F(ResultScreenTest, AStartByHandDropsThePendingReplaySoOneStageStarts) {
    net->session().setConsecutiveBattle();
    result->run(reply());
    answerGetUser();
    seconds(1);
    result->onNextStage();
    answerStart();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_FALSE(result->replayPending());
    // Runs well past the time at which the dropped replay would have begun; the counts of requests
    // and scenes must still be one.
    seconds(6);
    EXPECT_EQ(sent("checkResetStages"), 1);
    EXPECT_EQ(sent("startGame"), 1);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(ResultScreenTest, StopHaltsTheCountsAndTheReplay) {
    net->session().setConsecutiveBattle();
    result->run(reply({{"earnedExp", 60}}));
    answerGetUser();
    // After 30 frames both counts are under way and the replay has not begun, so the stop cuts off
    // all three.
    seconds(0.5);
    result->stop();
    const std::string gold = result->widgets().goldText()->text();
    seconds(6);
    EXPECT_EQ(result->widgets().goldText()->text(), gold);
    // Shows that the gold was caught part way; at 300 the comparison above would hold even without
    // a stop.
    EXPECT_NE(gold, "300");
    EXPECT_NE(result->widgets().charGauge().addNum()->text(), "+60");
    EXPECT_EQ(sent("getDataInfo"), 0);
    // A battle is taken only when a replay starts, so the run keeps all 60.
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 60);
}

TEST_F(ResultScreenTest, AFailingCheckLeavesThePlayerHereWithTheBannerRefreshed) {
    // Gives the stage a weekday that is never today's: 3 becomes 4, and 7 wraps round to 1. The
    // entry check then fails whatever day the clock shows.
    setStages({{{"stageID", 101}, {"week", net->clock().getWeekDay() % 7 + 1}}});
    result = makeResult();
    net->session().setConsecutiveBattle();
    result->run(reply());
    answerGetUser();
    const int before = banner->refreshes;
    result->onPlayAgain();
    // The check comes after the tables and the stage records, so both have to be answered before
    // the message appears.
    answerTables();
    answerResult({{"stages", Json::array()}});
    EXPECT_TRUE(ui.has("popup:|It is not possible entry time."));
    // The failed start also ends the run of 60, so that it can't replay into the same closed
    // stage.
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    ui.pressOk();
    // Once the message is confirmed the banner has been refreshed exactly once more, and with no
    // battles left it hides.
    EXPECT_EQ(banner->refreshes, before + 1);
    EXPECT_FALSE(banner->shownNow);
    EXPECT_EQ(sent("startGame"), 0);
    EXPECT_TRUE(entered.empty());
}

}  // namespace
}  // namespace ov::test
