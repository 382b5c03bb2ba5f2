// The staff roll on the virtual clock: the end check every second, the wait
// before leaving, the pause that holds it, and the quit back to the title.

#include <gtest/gtest.h>

#include "screens/credit/creditscene.h"
#include "tests/online/online_fixture.h"
#include "tests/screens/hero_screens_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

constexpr const char* kTitle = "scene.titlescene.titlescene";

// Zero and 2007 themselves are excluded. The negative values belong to the strip's way out at the
// start, and 14755 to the strip once it has come round to the far end, so neither may end the
// roll.
TEST(CreditRollEnded, OnlyAPositionStrictlyBetweenZeroAnd2007Ends) {
    struct Case {
        double x;
        bool ended;
    };
    const Case cases[] = {{0, false},    {-300, false},  {-600, false}, {14755, false},
                          {2007, false}, {2006.5, true}, {1, true},     {1000, true}};
    for (const Case& c : cases) EXPECT_EQ(Credit::rollEnded(c.x), c.ended) << c.x;
}

class CreditTest : public HeroScreensTest {
protected:
    // The title only records being entered, so a test can tell from entered whether the roll went
    // back.
    CreditTest() {
        registerRecordingScene(kTitle);
        rt.scenes().registerScene(CreditScene::kName, [this] { return std::make_unique<CreditScene>(*context, *net); });
        loadPlayer();
    }

    // From the title, as the staff-roll button goes.
    void enterCredit() {
        rt.scenes().gotoScene(kTitle);
        // Drops the entry made by the first visit to the title, so that later ones show a return.
        entered.clear();
        rt.scenes().gotoScene(CreditScene::kName);
        // The scene manager owns the scene: this pointer is dead once the roll has been removed.
        scene = dynamic_cast<CreditScene*>(rt.scenes().find(CreditScene::kName));
        ASSERT_NE(scene, nullptr);
    }
    Credit& credit() { return scene->credit(); }
    // Frames until the roll's end check has fired; how many it took.
    int framesUntilTheEnd(int limit) {
        int n = 0;
        while (!credit().ending() && n < limit) {
            frames();
            ++n;
        }
        return n;
    }

    CreditScene* scene = nullptr;
};

TEST_F(CreditTest, TheFirstCheckFindsTheStripOnItsWay) {
    enterCredit();
    EXPECT_EQ(rt.scenes().find(kTitle), nullptr) << "the title goes when the roll shows";
    frames(60);
    EXPECT_NEAR(credit().firstStripX(), -300, 5);
    EXPECT_FALSE(credit().ending());
}

TEST_F(CreditTest, AfterOneRoundTheHeroRunsOffAndThreeSecondsLaterTheTitleComesBack) {
    enterCredit();
    // The roll moves 5 points a frame. 121 frames take it to -605, which becomes 14755 when the
    // strip's 15360 points are added, and 2550 more bring it to 2005. The check runs once a
    // second, hence the tolerance of 60 frames.
    const int toEnd = framesUntilTheEnd(60 * 60);
    ASSERT_TRUE(credit().ending());
    // The strip (30 frames of 512 points) comes back below 2007 after about 2671 frames.
    EXPECT_NEAR(toEnd, 2671, 60);
    EXPECT_TRUE(Credit::rollEnded(credit().firstStripX()));
    EXPECT_FALSE(credit().pauseButton().display_obj()->isVisible());
    const double heroX = credit().hero()->figure().getPos().x;
    frames(60);
    EXPECT_GT(credit().hero()->figure().getPos().x, heroX + 100) << "the hero runs off to the right";
    EXPECT_TRUE(entered.empty());
    // 60 + 121 frames is just over the 180 of three seconds. The scene pointer must not be used
    // after this.
    frames(121);
    EXPECT_EQ(entered, (std::vector<std::string>{std::string(kTitle) + " {}"}));
    EXPECT_EQ(rt.scenes().find(CreditScene::kName), nullptr) << "left, the roll removes itself";
}

TEST_F(CreditTest, WhilePausedNothingEndsTheRoll) {
    enterCredit();
    // Short of the end at about 2671, so some 270 frames are left after the pause, well under the
    // limit of 600.
    frames(2400);
    credit().pauseButton().tapToggle();
    ASSERT_TRUE(credit().pauseButton().toggleOn());
    const double x = credit().firstStripX();
    frames(60 * 60);
    EXPECT_EQ(credit().firstStripX(), x);
    EXPECT_FALSE(credit().ending());
    credit().pauseButton().continuePlay();
    EXPECT_LT(framesUntilTheEnd(60 * 10), 60 * 10);
}

TEST_F(CreditTest, PausedInTheEndZoneTheCheckWaitsAndQuitReloadsThenGoesToTheTitle) {
    enterCredit();
    // Just inside the end zone, before the next check finds it.
    while (!Credit::rollEnded(credit().firstStripX())) frames();
    credit().pauseButton().tapToggle();
    // Long enough for several of the checks that run each second; none may end the roll while it
    // is paused.
    frames(60 * 5);
    EXPECT_FALSE(credit().ending());
    tap(credit().pauseButton().giveUpButton());
    EXPECT_EQ(lastFunction(), "getUser_client");
    EXPECT_TRUE(entered.empty()) << "the player state comes first";
    seedFixtureTables(*net);
    answerResult(sampleUserData());
    frames(60 * 5);
    EXPECT_EQ(entered, (std::vector<std::string>{std::string(kTitle) + " {}"}));
}

TEST_F(CreditTest, LeavingBeforeTheWaitIsOverCancelsIt) {
    enterCredit();
    framesUntilTheEnd(60 * 60);
    ASSERT_TRUE(credit().ending());
    rt.scenes().gotoScene(kTitle);
    entered.clear();
    // Longer than the three seconds: a wait that survived the scene would have entered the title
    // again by now.
    frames(60 * 4);
    EXPECT_TRUE(entered.empty());
}

}  // namespace
}  // namespace ov::test
