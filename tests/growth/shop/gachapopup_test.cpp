/*
 * Checks the timeline of the box-opening overlay on a simulated clock, and at the end the
 * fireworks on their own. run shows the overlay, holds the back key and plays the box; the first
 * reveal is due after 2200 ms and later ones follow 2000 ms apart. The overlay closes 2000 ms
 * after the last reveal, or at 2200 ms when there is none, then frees the key and calls the
 * callback. stop and removeAll cut this short without the callback. Items are passed as ids and
 * looked up in the bag, which therefore has to be loaded before a run.
 */
#include "growth/shop/gachapopup.h"

#include <filesystem>

#include "core/globals.h"
#include "growth/items/itemimage.h"
#include "core/scenery/fireworks.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tests/growth/shop/shop_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class GachaPopupTest : public ShopTest {
protected:
    GachaPopupTest() {
        // Five swords of grades 1..5, so each reveal is told by its grade icon.
        Json bag = Json::array();
        // The id number equals the grade, so n4 must show the fourth icon, icon_a_grade_result.
        for (int g = 1; g <= 5; ++g) bag.push_back(item("n" + std::to_string(g), 31999, g));
        loadBag(bag);
        overlay->initialize();
    }
    // Gives a name even while the icon is hidden, so tests that care about visibility check it
    // separately.
    std::string gradeFrame() const { return overlay->sheet()->frame(overlay->gradeIcon()->sheetFrame()).name; }
    void ms(double time) { rt.app().advanceMs(time); }

    std::shared_ptr<GachaPopup> overlay = std::make_shared<GachaPopup>(*context, *net);
};

TEST_F(GachaPopupTest, RevealsOneItemEveryTwoSecondsAfterTheBoxAndClosesAfterTheLast) {
    static const char* const kIcons[] = {"icon_d_grade_result", "icon_c_grade_result", "icon_b_grade_result",
                                         "icon_a_grade_result", "icon_s_grade_result"};
    // The same overlay serves all three runs, so a run also proves that the close before it left
    // nothing behind.
    for (int n : {0, 1, 5}) {
        SCOPED_TRACE(n);
        Json ids = Json::array();
        for (int i = 1; i <= n; ++i) ids.push_back("n" + std::to_string(i));
        int afters = 0;
        bool hiddenAndReleasedAtAfter = false;
        overlay->run("diaslotbox", ids, [&] {
            ++afters;
            // Recorded inside the callback, because a check made afterwards could not tell whether
            // the close came before or after the call.
            hiddenAndReleasedAtAfter = !overlay->isShown() && !globals().holdBackButton;
        });
        EXPECT_TRUE(overlay->isShown());
        EXPECT_TRUE(globals().holdBackButton);
        EXPECT_TRUE(overlay->box().isPlaying());
        EXPECT_EQ(overlay->box().sequenceOptions()->name, "open_ready");
        // Frames are 1000/60 ms: each check sits 100 ms off a due time.
        ms(2100);
        EXPECT_FALSE(overlay->gradeIcon()->isVisible() && overlay->gradeIcon()->alpha() > 0);
        for (int i = 1; i <= n; ++i) {
            // The first step lands at 2300 ms, 100 ms after the first reveal; further steps keep
            // that distance, at 4300, 6300 and so on.
            ms(i == 1 ? 200 : 2000);
            EXPECT_EQ(gradeFrame(), kIcons[i - 1]) << "reveal " << i;
            EXPECT_TRUE(overlay->congraturation().display_obj()->isVisible());
            ASSERT_NE(overlay->item(), nullptr);
        }
        if (n > 0) {
            // With one item the clock now reads 4100 ms, 100 ms before the close at 4200; the next
            // step lands 100 ms after it.
            ms(1800);
            EXPECT_EQ(afters, 0) << "not before the close";
            ms(200);
        } else {
            ms(200);
        }
        EXPECT_EQ(afters, 1);
        EXPECT_TRUE(hiddenAndReleasedAtAfter);
        EXPECT_FALSE(overlay->rotationLight()->isVisible());
        // Long enough for a leftover timer to fire, so a second callback would be seen.
        ms(5000);
        EXPECT_EQ(afters, 1);
    }
}

TEST_F(GachaPopupTest, ARevealResetsWhatItAnimates) {
    overlay->run("diaslotbox", Json::array({"n1", "n2"}));
    ms(2220);
    EXPECT_TRUE(overlay->particles()->isVisible());
    EXPECT_TRUE(overlay->rotationLight()->isVisible());
    EXPECT_DOUBLE_EQ(overlay->gradeIcon()->xScale() > 1 ? 1 : 0, 1) << "the grade icon starts large";
    // The clock reads 3820 ms, 1620 ms into the first reveal and still before the second one at
    // 4200.
    ms(1600);
    EXPECT_FALSE(overlay->particles()->isVisible()) << "the sparkles are gone after their 1500 ms";
    EXPECT_NEAR(overlay->gradeIcon()->xScale(), 1, 1e-9);
    EXPECT_NEAR(overlay->gradeIcon()->alpha(), 1, 1e-9);
    ms(400);  // the second reveal
    EXPECT_TRUE(overlay->particles()->isVisible());
    EXPECT_GT(overlay->particles()->child(0)->alpha(), 0.8) << "the sparkles start from full opacity again";
    EXPECT_EQ(gradeFrame(), "icon_c_grade_result");
    EXPECT_LT(overlay->rotationLight()->rotation(), 10) << "the lights turn from 0 again";
}

TEST_F(GachaPopupTest, SparklesLieAboutACircleAroundTheCentre) {
    // Any distance from 128 to 272 around (480, 320) passes, so the sparkles may scatter about the
    // circle of radius 200.
    for (const auto& home : overlay->sparkleHomes()) {
        const double r = std::hypot(home.x - 480, home.y - 320);
        EXPECT_GE(r, 200 - 72);
        EXPECT_LE(r, 200 + 72);
    }
}

TEST_F(GachaPopupTest, ARunAfterTheCloseRestartsTheBoxWithTheNewSkin) {
    overlay->run("diaslotbox", Json::array());
    ms(2300);
    ASSERT_FALSE(overlay->isShown());
    overlay->run("goldslotbox", Json::array({"n1"}));
    EXPECT_EQ(overlay->box().skeleton().skin()->name(), "goldslotbox");
    EXPECT_TRUE(overlay->box().isPlaying());
    EXPECT_TRUE(overlay->isShown());
}

TEST_F(GachaPopupTest, AnIdNotInTheBagIsSkippedAndTheOpeningStillEnds) {
    int afters = 0;
    // "gone" is text and takes a reveal slot although no item is found; 42 is a number and takes
    // none. One slot closes at 4200 ms, before the check at 4420, while two would close at 6200.
    overlay->run("diaslotbox", Json::array({"gone", 42}), [&] { ++afters; });
    ms(2220);
    EXPECT_EQ(overlay->item(), nullptr);
    ms(2200);
    EXPECT_EQ(afters, 1) << "only the one text id is scheduled";
}

TEST_F(GachaPopupTest, TearingDownDuringARevealCancelsTheRestAndFreesTheBackKey) {
    int afters = 0;
    overlay->run("diaslotbox", Json::array({"n1", "n2", "n3"}), [&] { ++afters; });
    // Between the first reveal at 2200 ms and the second at 4200. The full run would end at 8200,
    // which the later wait passes by far.
    ms(3000);
    overlay->removeAll();
    // Drops the test's pointer while the runtime lives on, so a timer that was not cancelled would
    // still get its turn below.
    overlay.reset();
    EXPECT_FALSE(globals().holdBackButton);
    ms(8000);
    EXPECT_EQ(afters, 0);
}

TEST_F(GachaPopupTest, StopClosesAtOnceAndNothingScheduledFollows) {
    int afters = 0;
    overlay->run("diaslotbox", Json::array({"n1"}), [&] { ++afters; });
    ms(2300);
    overlay->stop();
    EXPECT_FALSE(overlay->isShown());
    EXPECT_FALSE(globals().holdBackButton);
    // stop hides the revealed item but leaves the object in place, so item() can still be read
    // here.
    EXPECT_FALSE(overlay->item()->displayObject().isVisible());
    ms(5000);
    EXPECT_EQ(afters, 0);
}

TEST_F(GachaPopupTest, TheTestRevealNeitherHoldsTheKeyNorShowsAGrade) {
    // Takes the item itself instead of an id and shows it at once, with no clock advance.
    overlay->showSequenceTest(*net->inventory().getItemByIDX("n3"));
    EXPECT_TRUE(overlay->isShown());
    EXPECT_FALSE(globals().holdBackButton);
    EXPECT_FALSE(overlay->gradeIcon()->isVisible() && overlay->gradeIcon()->alpha() > 0);
    ASSERT_NE(overlay->item(), nullptr);
}

TEST_F(GachaPopupTest, AnOverlayWhoseArtIsMissingRaisesAtEachUseAndStopsAndTearsDownQuietly) {
    // The banner's skeleton is built after the box's: the build fails half-way.
    std::filesystem::remove(rt.device().documentsDirectory() + "/images/ui/equippetshop/pet_open_text_end.json");
    auto broken = std::make_shared<GachaPopup>(*context, *net);
    EXPECT_ANY_THROW(broken->initialize());
    int afters = 0;
    EXPECT_THROW(broken->run("diaslotbox", Json::array({"n1"}), [&] { ++afters; }), plat::ScriptError);
    EXPECT_FALSE(globals().holdBackButton) << "nothing plays, so the back key stays free";
    EXPECT_THROW(broken->showSequenceTest(*net->inventory().getItemByIDX("n1")), plat::ScriptError);
    // Both calls must cope with a half-built overlay; an exception from either would fail the
    // test.
    broken->stop();
    broken->removeAll();
    ms(5000);
    EXPECT_EQ(afters, 0);
    EXPECT_FALSE(globals().holdBackButton);
}

TEST(FireworksTimes, FiveBurstsThreeHundredMillisecondsApartInsideTheArea) {
    plat::TestRuntime rt;
    testing::FakeGateway gateway(rt);
    GameContext context = testing::freshContext(rt, gateway);
    // The fireworks sheet is all the class needs.
    globals().resourceDirectory = rt.device().documentsDirectory();
    testing::prepareGrowthArt(rt);
    Fireworks fireworks(context, rt.random());
    fireworks.initialize();
    // Places come from the random source, so several rounds test more of them and also show that
    // the sprites can be reused.
    for (int round = 0; round < 3; ++round) {
        fireworks.showFireworks();
        for (int i = 1; i <= Fireworks::kBursts; ++i) {
            rt.app().advanceMs(i == 1 ? 310 : 300);
            const auto& sprite = fireworks.sprites()[static_cast<std::size_t>(i - 1)];
            EXPECT_TRUE(sprite->isVisible()) << i;
            EXPECT_TRUE(sprite->isPlaying()) << i;
            EXPECT_GE(sprite->x(), Fireworks::kLeft);
            EXPECT_LE(sprite->x(), Fireworks::kRight);
            EXPECT_GE(sprite->y(), Fireworks::kTop);
            EXPECT_LE(sprite->y(), Fireworks::kBottom);
            if (i > 3) {
                // At the fourth check the clock reads 1210 ms, and the first burst, begun at 300,
                // ended at 1200.
                EXPECT_FALSE(fireworks.sprites()[static_cast<std::size_t>(i - 4)]->isVisible()) << "900 ms each";
            }
        }
        rt.app().advanceMs(900);
        for (const auto& sprite : fireworks.sprites()) EXPECT_FALSE(sprite->isVisible());
    }
    fireworks.showFireworks();
    rt.app().advanceMs(310);
    fireworks.stop();
    // Reaches 2310 ms. A fifth burst that was not cancelled would run from 1500 to 2400 and still
    // be visible here.
    rt.app().advanceMs(2000);
    for (const auto& sprite : fireworks.sprites()) EXPECT_FALSE(sprite->isVisible());
    fireworks.removeAll();
    // This test uses no fixture, so it has to undo its own change to the globals, which outlive
    // it.
    resetGlobals();
}

}  // namespace
}  // namespace ov::testing
