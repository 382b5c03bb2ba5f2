/*
 * Runs the village's button overlay inside the real scene and checks which buttons show and where
 * they lead. A test first sets boxes, tables or the server target, then enters the village, since
 * the scene is built from them; timestamps in the gateway's data can also change later, because
 * the menu reads them again as frames pass or on a tap. Results are read from the menu's visible
 * parts, from the popups logged in `ui.shown` or from the name of the current scene. Fixture
 * subclasses pass hero fields down the constructor chain, so the hero is ready before the scene
 * exists.
 */
#include "screens/village/generalui.h"

#include "core/globals.h"
#include "core/ui/message.h"
#include "tests/screens/village/village_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// The time left is cut down to whole seconds, not rounded: after 400 ms there are 599600 ms left,
// which reads 09:59. With 1 ms left the text is still 00:00, and exactly at 600000 ms it becomes
// nullopt, the sign that the wait is over.
TEST(AdGiftTimeLeft, CountsDownTheTenMinutes) {
    struct Case {
        double elapsedMs;
        std::optional<std::string> text;
    };
    for (const Case& c :
         {Case{0, "10:00"}, Case{400, "09:59"}, Case{1000, "09:59"}, Case{61000, "08:59"}, Case{599000, "00:01"},
          Case{599999, "00:00"}, Case{600000, std::nullopt}, Case{3600000, std::nullopt}})
        EXPECT_EQ(adGiftTimeLeft(c.elapsedMs, 10), c.text) << c.elapsedMs;
}

class GeneralUITest : public VillageSceneTest {
protected:
    explicit GeneralUITest(const Json& heroFields = Json::object()) : VillageSceneTest(heroFields) {}
    // `village` is null until the scene has been entered, so call this after arrive() or enter().
    GeneralUI& menu() { return village->menu(); }
    bool visible(const std::string& name) { return shown(menu().button(name)); }
};

TEST_F(GeneralUITest, AfterAVideoTheGiftButtonCountsDownToReady) {
    arrive();
    EXPECT_TRUE(visible("adGift"));
    EXPECT_EQ(menu().timeText().text(), "Ready");
    // The wait starts here, with the village already on screen, so the menu has to notice it while
    // running.
    net->session().setLastAdWatchTime();
    rt.app().advanceMs(1000);
    EXPECT_FALSE(visible("adGift"));
    EXPECT_TRUE(shown(menu().adGiftDisable()));
    EXPECT_EQ(menu().timeText().text(), "09:59");
    // 599000 ms have now passed since the video, which leaves one second.
    rt.app().advanceMs(598000);
    EXPECT_EQ(menu().timeText().text(), "00:01");
    // At 601000 ms the ten minutes are over, and the label returns to Ready instead of stopping at
    // 00:00.
    rt.app().advanceMs(2000);
    EXPECT_EQ(menu().timeText().text(), "Ready");
    EXPECT_TRUE(visible("adGift"));
}

TEST_F(GeneralUITest, TheTweetGiftComesBackOnTheNextLocalDay) {
    const double now = net->getCurrentTime();
    // The fixture runs on UTC: the last gift a minute before midnight.
    const double beforeMidnight = std::floor(now / 86400) * 86400 + 86400 - 60;
    // One day less gives 23:59 yesterday. The gift depends on the calendar day, not on 24 hours
    // having passed: at 10:00 the last gift would be just 10 hours and 1 minute old, yet the
    // button is back.
    net->data()["user"]["last_sn_time"] = beforeMidnight - 86400;
    arrive();
    EXPECT_TRUE(visible("gacha"));
    net->data()["user"]["last_sn_time"] = now;
    // The data was changed behind the menu's back, so time must run before the button follows it.
    rt.app().advanceMs(1000);
    EXPECT_FALSE(visible("gacha"));
    EXPECT_TRUE(shown(menu().gachaDisable()));
    // This is 23 hours back, which falls on yesterday as long as the fixture's clock stands before
    // 23:00 UTC.
    net->data()["user"]["last_sn_time"] = now - 86400 + 3600;  // yesterday, less than a day ago
    rt.app().advanceMs(1000);
    EXPECT_TRUE(visible("gacha"));
}

TEST_F(GeneralUITest, EventButtonsComeOnlyAfterTheSlideIn) {
    // The flags are the strings TRUE and FALSE, not JSON booleans.
    net->setBox("json_eventinfo", Json::array({{{"cashx2", "TRUE"}, {"gachaEvent", "FALSE"}}}));
    // arrive() would run the clock to 2400 ms in one go, so the village is entered by hand to stop
    // at 2300 ms, when the hero's walk is ending and the buttons are not yet in place.
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2300);
    EXPECT_FALSE(visible("dia2x"));
    EXPECT_FALSE(visible("recommend"));
    rt.app().advanceMs(500);
    EXPECT_TRUE(visible("dia2x"));
    EXPECT_FALSE(visible("party"));
    EXPECT_TRUE(visible("recommend"));
    for (const char* never : {"quest", "pet", "coupon"}) EXPECT_FALSE(visible(never)) << never;
}

TEST_F(GeneralUITest, DoorAndTalkButtonsFollowTheZones) {
    arrive();
    EXPECT_FALSE(visible("inButton"));
    // The door is reported directly, in place of walking the hero up to it; the button then leads
    // to the scene named here.
    menu().doorOn(RovazoScene::kName);
    EXPECT_TRUE(visible("inButton"));
    tap(menu().button("inButton"));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), RovazoScene::kName);
}

TEST_F(GeneralUITest, TalkingHidesTheButtonsUntilTheLastPage) {
    arrive();
    VillageZone zone;
    zone.name = "talk";
    zone.npcName = "Kid";
    zone.talk = {"Hi", "Bye"};
    menu().talkOn(zone);
    tap(menu().button("talk"));
    EXPECT_FALSE(shown(menu().lefts()));
    EXPECT_FALSE(shown(menu().rights()));
    EXPECT_TRUE(shown(*menu().message().display_obj()));
    EXPECT_EQ(menu().message().nameText()->text(), "Kid");
    // off() ends the talk at once, with the second line still unread, and that alone must bring
    // both button groups back.
    menu().message().off();
    EXPECT_TRUE(shown(menu().lefts()));
    EXPECT_TRUE(shown(menu().rights()));
}

TEST_F(GeneralUITest, ThePostmanOpensTheMailboxAndTheBalloonFollowsIt) {
    arrive();
    // Entering the village has already asked for the mails, and this answers that request.
    answerMails(Json::array({{{"objectId", "m1"}, {"sender", "tavi"}, {"itemNo", 10001}, {"itemCount", 5}}}));
    EXPECT_TRUE(shown(*village->command().mailBalloon().display_obj()));
    VillageZone post;
    // A zone with this name opens the mailbox on the talk button, so it needs no talk lines.
    post.name = "post";
    menu().talkOn(post);
    tap(menu().button("talk"));
    EXPECT_FALSE(shown(menu().lefts()));
    // Opening the mailbox asks for the list again, so a second answer is due; with one mail in it
    // the balloon stays.
    answerMails(Json::array({{{"objectId", "m1"}, {"sender", "tavi"}, {"itemNo", 10001}, {"itemCount", 5}}}));
    EXPECT_TRUE(shown(*village->command().mailBalloon().display_obj()));
    net->player().deleteAllMail();  // as a receipt of every mail leaves the list
    // Closing the mailbox is the moment when the balloon is matched to the list, which is now
    // empty.
    menu().mailBox().onX();
    EXPECT_FALSE(village->command().mailBalloon().display_obj()->isVisible()) << "the balloon follows the mailbox";
    EXPECT_TRUE(shown(menu().lefts()));
    EXPECT_TRUE(shown(menu().rights()));
}

// `rows` is the length of the package table, and `pkgNo` the package expected for a hero whose
// `package_lv` is `packageLv`.
struct PackageCase {
    double packageLv;
    int rows;
    int pkgNo;
    bool shownButton;
};

class PackageButton : public GeneralUITest, public ::testing::WithParamInterface<PackageCase> {
protected:
    // GetParam() is static and googletest sets the parameter before it constructs the test, so it
    // can already be used in the base initializer.
    PackageButton() : GeneralUITest(Json{{"package_lv", GetParam().packageLv}}) {
        Json rows = Json::array();
        for (int i = 0; i < GetParam().rows; ++i) rows.push_back({{"no", i + 1}});
        setTable("lvuppkginfo", rows);
    }
};

TEST_P(PackageButton, ShowsTheHerosPackageUntilAllAreDone) {
    arrive();
    EXPECT_EQ(menu().pkgNo(), GetParam().pkgNo);
    EXPECT_EQ(menu().pkgLabel().text(), std::to_string(GetParam().pkgNo));
    EXPECT_EQ(visible("LvPkg"), GetParam().shownButton);
    // A hidden button has nothing to tap, so those cases end here.
    if (!GetParam().shownButton) return;
    tap(menu().button("LvPkg"));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), kLvPkg);
}

// The cases fit packages of ten levels: 25 gives 25 / 10 + 1 = 3, and 30 gives 4. The button also
// needs enough rows for the whole package: 30 rows fill three packages, so the fourth is hidden,
// and 9 rows do not fill even the first.
INSTANTIATE_TEST_SUITE_P(Levels, PackageButton,
                         ::testing::Values(PackageCase{0, 30, 1, true}, PackageCase{25, 30, 3, true},
                                           PackageCase{29, 30, 3, true}, PackageCase{30, 30, 4, false},
                                           PackageCase{0, 9, 1, false}));

class RebirthButtons : public GeneralUITest {
protected:
    // The hero's last rebirth `ago` seconds before the gateway's now.
    void lastRebirth(double ago) { net->data()["char"]["last_rebirth_time"] = net->getCurrentTime() - ago; }
};

TEST_F(RebirthButtons, TheFreeRebirthWaitsFourteenDays) {
    arrive();
    lastRebirth(13 * 86400);
    tap(menu().button("wake"));
    // Calling back() on an empty list is undefined, so the test must stop here if no popup came.
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), "popup:Rebirth Tracker|Remain until your next Free Rebirth\n: 1days 0hours 0minutes.");
    // The limit itself still counts as waiting: at exactly 14 days the popup shows zeros, and one
    // second later the rebirth opens.
    lastRebirth(14 * 86400);
    tap(menu().button("wake"));
    EXPECT_EQ(ui.shown.back(), "popup:Rebirth Tracker|Remain until your next Free Rebirth\n: 0days 0hours 0minutes.");
    EXPECT_EQ(rt.scenes().currentName(), VillageScene::kName);
    lastRebirth(14 * 86400 + 1);
    tap(menu().button("wake"));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), kRebirth);
}

TEST_F(RebirthButtons, TheQuickRebirthWaitsThreeDaysAndGoesFast) {
    arrive();
    // 49 of the 72 hours have passed, which leaves the 23 hours in the popup.
    lastRebirth(2 * 86400 + 3600);
    tap(menu().button("wake2"));
    EXPECT_EQ(ui.shown.back(), "popup:Rebirth Tracker|Remain until your next Quick Rebirth\n: 0days 23hours 0minutes.");
    lastRebirth(3 * 86400 + 1);
    tap(menu().button("wake2"));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), kRebirth);
}

TEST_F(RebirthButtons, OnBetaTheQuickRebirthIsAlwaysOpenAndTheButtonsSkipTheLock) {
    setTable("unlockcontents", Json::array({{{"content", "skill"}, {"azitLevel", 1}},
                                            {{"content", "equip"}, {"azitLevel", 1}},
                                            {{"content", "rebirth"}, {"azitLevel", 30}}}));
    // The fixture's destructor resets this global, so the beta setting does not reach the next
    // test.
    globals().SERVER_TARGET = "beta";
    arrive();
    EXPECT_TRUE(visible("wake"));
    // One second after a rebirth the quick one would be refused off beta, where it waits three
    // days.
    lastRebirth(1);
    tap(menu().button("wake2"));
    frames();
    EXPECT_EQ(rt.scenes().currentName(), kRebirth);
}

TEST_F(RebirthButtons, OffBetaALockedRebirthHidesBothButtons) {
    // This replaces the fixture's table. The hero is loaded with level 10, below the 30 that
    // rebirth now needs, while skill stays open and shows that the menu itself is up.
    setTable("unlockcontents", Json::array({{{"content", "skill"}, {"azitLevel", 1}},
                                            {{"content", "equip"}, {"azitLevel", 1}},
                                            {{"content", "rebirth"}, {"azitLevel", 30}}}));
    arrive();
    EXPECT_FALSE(visible("wake"));
    EXPECT_FALSE(visible("wake2"));
    EXPECT_TRUE(visible("skill"));
}

}  // namespace
}  // namespace ov::test
