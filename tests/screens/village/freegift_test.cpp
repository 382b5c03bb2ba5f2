/*
 * Drives the free gift window through the village menu, from the tap that opens it to the moment
 * it closes. Ad events are sent by hand in place of a real video: a closed one leads to the
 * request for the gift, a failed one to a popup. The ad service's state is reset around each test,
 * so that no watch carries over.
 */
#include "screens/village/freegift.h"

#include "core/globals.h"
#include "core/services/ads.h"
#include "core/services/ga.h"
#include "tests/screens/village/village_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

class FreeGiftTest : public VillageSceneTest {
protected:
    // The table has to be set before arriving, and the window is fetched only after the tap that
    // opens it.
    FreeGiftTest() {
        setTable("adgiftinfo", Json::array({{{"no", 1}, {"iconFilename", "icon_gift_gold"}, {"count", 3000}},
                                            {{"no", 2}, {"iconFilename", "icon_gift_dia"}, {"count", 5}},
                                            {{"no", 3}, {"iconFilename", "icon_gift_fate"}, {"count", 10}}}));
        arrive();
        context->ads().reset();
        tap(village->menu().button("adGift"));
        gift = village->menu().freeGift();
    }
    ~FreeGiftTest() override { context->ads().reset(); }
    FreeGift* gift = nullptr;
};

TEST_F(FreeGiftTest, OpensWithTheTableCards) {
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(shown(*gift->display_obj()));
    EXPECT_EQ(context->ga().getCurrentScene(), "village/ad/");
    EXPECT_EQ(gift->count(1).text(), "x 3000");
    EXPECT_EQ(gift->count(3).text(), "x 10");
    EXPECT_EQ(globals().backKeys.top().owner(), gift);
}

TEST_F(FreeGiftTest, AWatchedVideoAsksOnceAndTheGiftClosesTheWindow) {
    const std::size_t before = requests();
    tap(gift->watchButton(2));
    context->ads().onAdEvent("closed");
    ASSERT_EQ(requests(), before + 1);
    EXPECT_EQ(lastFunction(), "getFreeGift");
    EXPECT_EQ(lastBody().value("giftNum", Json()), 2);
    // Further taps, even on another card, and another closed event must send nothing more.
    tap(gift->watchButton(2));
    tap(gift->watchButton(3));
    context->ads().onAdEvent("closed");
    EXPECT_EQ(requests(), before + 1) << "one gift per opening";
    answerResult(Json{{"gold", 1000}, {"cash", 505}, {"stamina", 4}});
    EXPECT_EQ(ui.shown.back(), "popup:You have received a free gift!|");
    EXPECT_TRUE(gift->popupIcon().isVisible());
    // The popup's count is that of row 2 in the gift table, not a figure from the reply.
    EXPECT_EQ(gift->popupNum().text(), "x 5");
    EXPECT_EQ(net->session().getLastAdWatchTime(), rt.app().clock().nowMs());
    ui.okAction();
    EXPECT_FALSE(gift->display_obj()->isVisible());
    EXPECT_FALSE(gift->popupIcon().isVisible());
    EXPECT_TRUE(globals().backKeys.top().isExit()) << "the village's back key again";
    // Just over one second, enough for the menu's next refresh to hide the button.
    frames(61);
    EXPECT_FALSE(shown(village->menu().button("adGift"))) << "cool-down at the next refresh";
}

TEST_F(FreeGiftTest, AFailedVideoGrantsNothingAndLeavesTheWindowOpen) {
    const std::size_t before = requests();
    tap(gift->watchButton(1));
    context->ads().onAdEvent("failed");
    EXPECT_EQ(requests(), before);
    EXPECT_EQ(ui.shown.back(), "popup:Fail|Ads failed to view. Please try again later.");
    EXPECT_TRUE(gift->display_obj()->isVisible());
    // The failure must release the card, or this second tap would send nothing.
    tap(gift->watchButton(1));
    context->ads().onAdEvent("closed");
    EXPECT_EQ(requests(), before + 1) << "a failed video leaves the gift to watch again";
}

TEST_F(FreeGiftTest, TheBackKeyClosesIt) {
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(gift->display_obj()->isVisible());
    EXPECT_EQ(context->ga().getCurrentScene(), "village/");
}

}  // namespace
}  // namespace ov::test
