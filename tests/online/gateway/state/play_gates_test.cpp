// The client's own checks before it calls the backend.

#include <gtest/gtest.h>

#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;
using Shown = std::vector<std::string>;

// Exercises the gates that stand between a player's wish and the backend call. A gate takes
// continuations and either runs one or shows a popup; mark() turns a continuation into a name in
// calls, and the fixture's ui records what was shown, so a test compares exact lists. SetUp starts
// a series of consecutive battles at 60, so a count still at 60 means the gate left the series
// alone, and 0 means it ended it.
class PlayGatesTest : public OnlineTest {
protected:
    void SetUp() override {
        // The tables go in before the player, because the load looks up the maximum fate in them
        // by hideout level.
        seedTables();
        loadPlayer();
        net->session().setConsecutiveBattle();
    }
    // The name is copied into the lambda, but calls is reached through this, so a continuation
    // must not run after the fixture is gone.
    Action mark(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }
    // Grows in the order the continuations ran. Unless a test clears it, later expectations list
    // the earlier entries too.
    std::vector<std::string> calls;
};

// The limits are inclusive: an amount equal to what the player has passes, and one more is refused
// with the popup for that currency.
TEST_F(PlayGatesTest, CurrencyChecks) {
    struct Case {
        std::string check;
        double amount;
        bool passes;
        std::string popup;
    };
    // 500 diamonds, 1000 gold, buygold_count 0 (200 purchases left).
    for (const Case& c : {Case{"cash", 500, true, ""}, Case{"cash", 501, false, "lack:dia"},
                          Case{"gold", 1000, true, ""}, Case{"gold", 1001, false, "lack:gold"},
                          Case{"buyGold", 200, true, ""}, Case{"buyGold", 201, false, "lack:buyCount"}}) {
        SCOPED_TRACE(c.check + " " + std::to_string(c.amount));
        // Both records are emptied for each case, since the comparisons below are on whole lists.
        calls.clear();
        ui.shown.clear();
        if (c.check == "cash") net->gates().checkCash(c.amount, mark("ok"));
        if (c.check == "gold") net->gates().checkGold(c.amount, mark("ok"));
        if (c.check == "buyGold") net->gates().checkBuyGold(c.amount, mark("ok"));
        EXPECT_EQ(calls, c.passes ? Shown{"ok"} : Shown{});
        EXPECT_EQ(ui.shown, c.popup.empty() ? Shown{} : Shown{c.popup});
        // A refusal over currency leaves the series running, unlike one over stamina.
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), 60);
    }
}

// The amount is added to the purchases already made: 190 + 10 = 200 just fits, while 191 + 10 =
// 201 is refused.
TEST_F(PlayGatesTest, BuyGoldCountsThePeriodsPurchases) {
    net->data()["user"]["buygold_count"] = 190;
    net->gates().checkBuyGold(10, mark("ok"));
    net->data()["user"]["buygold_count"] = 191;
    net->gates().checkBuyGold(10, mark("ok"));
    EXPECT_EQ(calls, Shown{"ok"});
    EXPECT_EQ(ui.shown, Shown{"lack:buyCount"});
}

// Needing exactly the 4 fate the player has passes; needing 5 does not. The fail continuation is
// optional: without it a shortfall only shows the popup and sets the count to 0.
TEST_F(PlayGatesTest, StaminaShortfallEndsTheRun) {
    net->gates().checkStamina(5, mark("ok"));  // 4 fate
    EXPECT_EQ(ui.shown, Shown{"lack:stamina"});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    // Here fail runs at once, with no button pressed, unlike in the weekday gate.
    net->gates().checkStamina(5, mark("ok"), mark("fail"));
    EXPECT_EQ(calls, Shown{"fail"});
    net->gates().checkStamina(4, mark("ok"));
    EXPECT_EQ(calls, (Shown{"fail", "ok"}));
}

// A null day and 0 both mean no restriction, and the day may come as a number or as text: 2 and
// "2" both match the Monday.
TEST_F(PlayGatesTest, WeekdayGate) {
    Json u = sampleUserData();
    u["time"] = 1699833600;  // a Monday (2) in UTC
    // Loading again is what moves the server clock to the new time, and so the weekday.
    loadPlayer(u);
    for (Json day : {Json(), Json(0), Json(2), Json("2")}) {
        net->gates().checkWeekDay(day, mark("ok"), mark("fail"));
    }
    EXPECT_EQ(calls, (Shown{"ok", "ok", "ok", "ok"}));
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 60);

    calls.clear();
    // Day 1 is Sunday, so Monday is refused. The series ends at once, but fail waits until the
    // player presses OK.
    net->gates().checkWeekDay(1, mark("ok"), mark("fail"));
    EXPECT_EQ(ui.shown, Shown{"popup:|It is not possible entry time."});
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    EXPECT_TRUE(calls.empty());
    ui.pressOk();
    EXPECT_EQ(calls, Shown{"fail"});
}

// Each call passes for another reason: -99 switches the limit off, a stage without a record counts
// as unplayed, and 1 used run is below 2. The after continuation does not run on a pass.
TEST_F(PlayGatesTest, RunLimitPassesWhileEntriesRemain) {
    net->gates().checkCanPlay(owner, 70001, -99, mark("ok"), mark("after"));  // unlimited
    net->gates().checkCanPlay(owner, 70002, 3, mark("ok"), mark("after"));  // no record yet
    net->gates().checkCanPlay(owner, 70001, 2, mark("ok"), mark("after"));  // 1 of 2 used
    EXPECT_EQ(calls, (Shown{"ok", "ok", "ok"}));
    EXPECT_TRUE(ui.shown.empty());
}

// With 3 of 3 runs used the gate offers a reset, priced by the resets already made: 0 gives 10 and
// 5 gives 60, while 6 and 9 both give 1000.
TEST_F(PlayGatesTest, NoEntriesLeftOffersAResetPricedByTheResetCount) {
    struct Case {
        int reset;
        std::string popup;
    };
    for (const Case& c :
         {Case{0, "resetStage:10"}, Case{5, "resetStage:60"}, Case{6, "resetStage:1000"}, Case{9, "resetStage:1000"}}) {
        SCOPED_TRACE(c.reset);
        net->progress().setStages(Json::array({{{"stageId", 70001}, {"reset", c.reset}, {"run_count", 3}}}));
        // The previous case ended the series, so it is started again; otherwise the 0 expected
        // below would prove nothing from the second case on.
        net->session().setConsecutiveBattle();
        calls.clear();
        ui.shown.clear();
        net->gates().checkCanPlay(owner, 70001, 3, mark("ok"), mark("after"));
        EXPECT_EQ(ui.shown, Shown{c.popup});
        EXPECT_EQ(calls, Shown{"after"});  // at once, without waiting for the answer
        EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    }
}

// The after continuation runs twice: when the popup opens, and again once the reset is answered.
// Callers must bear both. ok does not run, so a reset alone does not start the stage.
TEST_F(PlayGatesTest, APaidResetCallsTheBackendAndThenOnAfterAgain) {
    net->progress().setStages(Json::array({{{"stageId", 70001}, {"reset", 1}, {"run_count", 3}}}));
    net->gates().checkCanPlay(owner, 70001, 3, mark("ok"), mark("after"));
    ui.pressYes();
    EXPECT_EQ(lastBody(), (Json{{"stageId", 70001}, {"version", 40}}));
    answerResult({{"cash", 480}, {"stages", Json::array({{{"stageId", 70001}, {"reset", 2}, {"run_count", 0}}})}});
    EXPECT_EQ(calls, (Shown{"after", "after"}));
    EXPECT_EQ(net->getCash(), 480);
}

// The popup is offered whatever the balance. The diamonds are checked only after Yes, and with 5
// of them nothing is sent.
TEST_F(PlayGatesTest, APaidResetNeedsTheDiamonds) {
    net->player().setCash(5);
    net->progress().setStages(Json::array({{{"stageId", 70001}, {"reset", 1}, {"run_count", 3}}}));
    net->gates().checkCanPlay(owner, 70001, 3, mark("ok"), mark("after"));
    ui.pressYes();
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(ui.shown.back(), "lack:dia");
}

// A limit of 0 leaves no entry even for an unplayed stage, and the missing reset count is taken as
// 0, hence the price of 10.
TEST_F(PlayGatesTest, AStageWithoutARecordAndNoRunsIsPricedAsTheFirstReset) {
    net->gates().checkCanPlay(owner, 70002, 0, mark("ok"), mark("after"));
    EXPECT_EQ(ui.shown, Shown{"resetStage:10"});
}

TEST_F(PlayGatesTest, AdventGate) {
    net->setBox("adventopenno", 0);
    // 70001 passes although the number is 0, since the gate holds back only advent stages.
    net->gates().checkAdvent(70001, mark("ok"), mark("fail"));  // no advent stage
    EXPECT_EQ(calls, Shown{"ok"});
    // The popup and fail come together here, without waiting for a press.
    net->gates().checkAdvent(70002, mark("ok"), mark("fail"));
    EXPECT_EQ(calls, (Shown{"ok", "fail"}));
    EXPECT_EQ(ui.shown, Shown{"popup:Advent Dungeon did not open.|Please enter at the next Advent time!"});
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
    // The gate reads the box on each check, so the new number counts without a reload.
    net->setBox("adventopenno", 1);
    net->gates().checkAdvent(70002, mark("ok"), mark("fail"));
    EXPECT_EQ(calls.back(), "ok");
}

// The value is compared as a number, so the text "0" closes the stage like the number 0. A missing
// value or a text that is no number leaves it open.
TEST_F(PlayGatesTest, OnlyAnAdventOpenNoThatReadsAsZeroClosesTheAdventStage) {
    struct Case {
        const char* what;
        std::optional<plat::Json> openNo;
        const char* outcome;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "ok"},
        {"the number 0", plat::Json(0), "fail"},
        {"the text 0", plat::Json("0"), "fail"},
        {"the number 2", plat::Json(2), "ok"},
        {"a text that is no number", plat::Json("closed"), "ok"},
    };
    for (const Case& c : cases) {
        // The missing case must stay first in the list: a stored value remains in the box for the
        // cases after it.
        if (c.openNo) net->setBox("adventopenno", *c.openNo);
        net->gates().checkAdvent(70002, mark("ok"), mark("fail"));
        EXPECT_EQ(calls.back(), c.outcome) << c.what;
    }
}

// Without an elixir the gate asks first, and buy runs only after Yes. With one in the items it
// goes straight to ok.
TEST_F(PlayGatesTest, ElixirGate) {
    net->gates().checkBrew(mark("ok"), mark("buy"));
    EXPECT_EQ(ui.shown, Shown{"yesno:환생의 비약이 없습니다|빠른 환생을 위해 환생의 비약을 구매하시겠습니까?"});
    ui.pressYes();
    EXPECT_EQ(calls, Shown{"buy"});
    net->data()["user"]["items"]["brew"] = 1;
    net->gates().checkBrew(mark("ok"), mark("buy"));
    EXPECT_EQ(calls, (Shown{"buy", "ok"}));
}

// One skill at level 2 is enough to pass; with all of them at level 1 there is only the popup and
// no continuation.
TEST_F(PlayGatesTest, SkillResetNeedsASkillAboveLevelOne) {
    net->getChar()["skills"] = {{"a", 1}, {"b", 1}, {"c", 1}};
    net->gates().checkSkillReset(mark("ok"));
    EXPECT_EQ(ui.shown, Shown{"popup:|No skill to Reset."});
    net->getChar()["skills"] = {{"a", 2}, {"b", 1}};
    net->gates().checkSkillReset(mark("ok"));
    EXPECT_EQ(calls, Shown{"ok"});
}

}  // namespace
}  // namespace ov::test
