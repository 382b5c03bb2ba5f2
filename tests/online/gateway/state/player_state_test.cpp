// The kept player state, its getters, and the clock and stamina rules.

#include <gtest/gtest.h>

#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Checks what loading user data leaves in the kept state and what the getters make of it, then the
// rules built on it: server clock, weekday, fate refill, consecutive runs, ad cool-down, language
// and saved settings. SetUp seeds only the tables, so a test chooses whether to load a player and
// with which data; the tables must be there first, as the maximum fate comes from them. Time is
// the server time in the loaded data plus what the engine timer has run since.
class PlayerStateTest : public OnlineTest {
protected:
    void SetUp() override { seedTables(); }
};

// Gold, stamina and user id are optionals, so these checks tell a missing value from a stored 0.
// The current character falls back to 20001 and the maximum fate to 0.
TEST_F(PlayerStateTest, BeforeLogInTheGettersHaveNothing) {
    EXPECT_FALSE(net->getLoggedIn());
    EXPECT_EQ(net->getCurrentCharacter(), 20001);
    EXPECT_EQ(net->player().getMaxStamina(), 0);
    EXPECT_FALSE(net->getGold());
    EXPECT_FALSE(net->getCash());
    EXPECT_FALSE(net->getStamina());
    EXPECT_FALSE(net->getUserId());
    EXPECT_EQ(net->getClientVersion(), 40);
    EXPECT_TRUE(net->getEquipments().empty());
}

TEST_F(PlayerStateTest, AUserDataFillsTheState) {
    // The timer is moved off zero first, so that the refreshedTimer check below compares with a
    // real load time.
    rt.app().advanceMs(1000);
    loadPlayer();
    EXPECT_TRUE(net->getLoggedIn());
    EXPECT_EQ(net->getUserId(), "u1");
    EXPECT_EQ(net->getGold(), 1000);
    EXPECT_EQ(net->player().getMaxStamina(), 31);  // maxFate of hideout level 1
    EXPECT_EQ(net->getCurrentCharacter(), 20001);
    EXPECT_EQ(net->getSkillPoint(), 3);
    EXPECT_EQ(net->progress().getAzitLevel(), 1);
    EXPECT_EQ(net->progress().getStageRunCount(70001), 1);
    // A stage never played has no count at all, which differs from a count of 0.
    EXPECT_FALSE(net->progress().getStageRunCount(70002));
    EXPECT_EQ(net->getEquipments().size(), 3u);
    EXPECT_EQ(net->data()["configs"], (Json{{"a", 1}}));
    EXPECT_EQ(net->data()["refreshedTimer"], rt.app().getTimer());
    EXPECT_FALSE(net->progress().getIfCharLocked(20003));
    EXPECT_TRUE(net->progress().getIfCharLocked(20002));
    // With an id this gives the matching row, or null if there is none; without an argument it
    // gives the whole list.
    EXPECT_EQ(net->progress().getDiaryInfo(Json(4)), (Json{{"id", 4}}));
    EXPECT_TRUE(net->progress().getDiaryInfo(Json(9)).is_null());
    EXPECT_EQ(net->progress().getDiaryInfo().size(), 2u);
}

// The load puts an empty object in place of the missing items, so later code can index into it.
TEST_F(PlayerStateTest, MissingItemsMeanNoElixirs) {
    Json u = sampleUserData();
    u["user"].erase("items");
    loadPlayer(u);
    EXPECT_EQ(net->player().getBrewNum(), 0);
    EXPECT_TRUE(net->data()["user"]["items"].is_object());
}

TEST_F(PlayerStateTest, AHigherHideoutLevelRaisesTheMaximumFate) {
    Json u = sampleUserData();
    u["user"]["azitPointer"]["level"] = 2;
    loadPlayer(u);
    EXPECT_EQ(net->player().getMaxStamina(), 32);
    // The maximum drops to 0 and does not keep the 32 of the load before.
    u["user"]["azitPointer"]["level"] = 9;  // no row: no maximum
    loadPlayer(u);
    EXPECT_EQ(net->player().getMaxStamina(), 0);
}

// For a hero without a record the getter builds one at level 1 with no experience, so callers need
// not handle a missing hero.
TEST_F(PlayerStateTest, AHeroNotOwnedHasAStarterRecord) {
    loadPlayer();
    EXPECT_EQ(net->progress().getCharInfo(20002),
              (Json{{"code", 20002}, {"level", 1}, {"exp", 0}, {"acc_level", 1}, {"awake_count", 0}}));
    EXPECT_EQ(net->progress().getCharInfo(20003)["code"], 20003);
}

// Both rows with id "a" go, not just the first, and no player has to be loaded for it.
TEST_F(PlayerStateTest, DeleteMailRemovesEveryRowWithThatId) {
    net->data()["mails"] = Json::parse(R"([{"objectId": "a"}, {"objectId": "b"}, {"objectId": "a"}])");
    net->player().deleteMail("a");
    EXPECT_EQ(net->player().getMails(), Json::parse(R"([{"objectId": "b"}])"));
}

TEST_F(PlayerStateTest, AFullReloadKeepsTheMails) {
    net->data()["mails"] = Json::parse(R"([{"objectId": "a"}])");
    loadPlayer();
    EXPECT_EQ(net->player().getMails().size(), 1u);
}

// The elapsed time is rounded to whole seconds: 2500 ms gives 3, and 2900 ms in all still gives 3.
TEST_F(PlayerStateTest, TheServerClockRunsOnTheEngineTimerFromTheLastLoad) {
    loadPlayer();
    rt.app().advanceMs(2500);
    EXPECT_EQ(net->getCurrentTime(), 1700000000 + 3);  // 2.5 s rounds half up
    rt.app().advanceMs(400);
    EXPECT_EQ(net->getCurrentTime(), 1700000000 + 3);
}

// The last two times are the first and last second of the same Saturday, 86399 s apart, so the day
// changes at midnight UTC.
TEST_F(PlayerStateTest, WeekdayOfTheServerTimeWithSundayOne) {
    struct Case {
        double time;
        int weekday;
    };
    // 2023-11-12 was a Sunday, 2023-11-13 a Monday, 2023-11-18 a Saturday (UTC).
    for (Case c : {Case{1699747200, 1}, Case{1699833600, 2}, Case{1700265600, 7}, Case{1700351999, 7}}) {
        Json u = sampleUserData();
        u["time"] = c.time;
        loadPlayer(u);
        EXPECT_EQ(net->clock().getWeekDay(), c.weekday) << c.time;
    }
}

// Each missing point counts 300 s, plus what is left of 300 s since the last charge: 30 points
// charged 100 s ago give 300 + 200 = 500, and 29 charged just now give 600 + 300 = 900. At 31 only
// the rest counts, and it does not fall below 0.
TEST_F(PlayerStateTest, TimeToFullFate) {
    struct Case {
        double stamina;
        double chargedAgo;
        double left;
    };
    // Maximum 31: 27 missing points plus the rest of the running period.
    for (Case c : {Case{30, 100, 500}, Case{31, 100, 200}, Case{31, 400, 0}, Case{29, 0, 900}}) {
        Json u = sampleUserData();
        u["user"]["stamina"] = c.stamina;
        u["user"]["stamina_chargedAt"] = 1700000000 - c.chargedAgo;
        loadPlayer(u);
        EXPECT_EQ(net->getStaminaFullTimeLeft(), c.left) << c.stamina << " " << c.chargedAgo;
    }
}

// Starting a series also turns auto combat on. Counting down changes only the remaining count; the
// maximum stays 60.
TEST_F(PlayerStateTest, ConsecutiveRuns) {
    net->session().setConsecutiveBattle();
    EXPECT_TRUE(ui.autoCombat);
    net->session().decreaseConsecutiveBattle();
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 59);
    EXPECT_EQ(net->session().getMaxConsecutiveBattleCount(), 60);
    net->session().cancelConsecutiveBattle();
    EXPECT_EQ(net->session().getConsecutiveBattleCount(), 0);
}

TEST_F(PlayerStateTest, TheAdCoolDownOutlivesTheApplication) {
    net->initialize();
    // The cool-down is 600000 ms, so a last watch at -600000 makes an ad available when the timer
    // is at 0.
    EXPECT_EQ(net->session().getLastAdWatchTime(), -600000);  // ready at once
    rt.app().advanceMs(5000);
    net->session().setLastAdWatchTime();
    rt.app().advanceMs(180000);
    // The exit comes 180000 ms after the ad, so 600000 - 180000 = 420000 ms are left to store.
    rt.app().dispatchSystemEvent(plat::SystemEventType::ApplicationExit);
    std::optional<Json> left = net->getBox().get("adTimerLeft");
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->get<double>(), 420000, 20);

    // The next run: ready 7 minutes after boot.
    ModuleNetwork next(rt, ui);
    next.initialize();
    // The second network shares the runtime, whose timer runs on, so the wait is measured from the
    // timer's present value and not from 0.
    double readyAt = next.session().getLastAdWatchTime() + 600000;
    EXPECT_NEAR(readyAt - rt.app().getTimer(), 420000, 20);
}

// Each switch takes effect at once: the font is handed to the ui, and the names are read anew in
// the chosen language.
TEST_F(PlayerStateTest, LanguageChoosesFontTextsAndNames) {
    net->setLanguage(2);
    EXPECT_EQ(ui.mainFont, "SeoulHangangBL");
    EXPECT_EQ(net->locale().getNameT()["20002"], "Zion");
    net->setLanguage(1);
    EXPECT_EQ(ui.mainFont, "SeoulHangangEB");
    EXPECT_EQ(net->locale().getNameT()["20002"], "시온");
}

TEST_F(PlayerStateTest, LanguageAndServerAreSavedTogether) {
    net->setLanguage(1);
    net->setServerLocation(4);
    net->locale().saveLanguageServerSettings();
    // A second box on the same path reads the file, which proves that the settings reached the
    // disk and not just memory.
    plat::Box reopened(net->getBox().path());
    EXPECT_EQ(reopened.get("selectServer"), (Json{{"language", 1}, {"server", 4}}));
}

TEST_F(PlayerStateTest, TheResourceBoxKeepsThePackVersion) {
    EXPECT_FALSE(net->boxes().getResourceVersion());
    net->boxes().setResourceVersion(43);
    net->boxes().saveResourceBox();
    EXPECT_EQ(net->boxes().getResourceVersion(), 43);
}

TEST_F(PlayerStateTest, TheCurrencyBarIsSharedWithThePopup) {
    CountingBar bar;
    // One call hands the same pointer to the ui. The bar stays owned by the test.
    net->setAssetInfo(&bar);
    EXPECT_EQ(ui.popupBar, &bar);
    net->refreshAssetInfo();
    EXPECT_EQ(bar.refreshes, 1);
}

}  // namespace
}  // namespace ov::test
