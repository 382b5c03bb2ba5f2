// The village against the local backend (devserver/): the postman's balloon
// counts the player's mails and goes when all are received; a free gift
// through the desktop ads is credited once and a second within the cool-down
// is refused; the notice banners and their pictures come from the files server.

#include <gtest/gtest.h>

#include "core/services/ads.h"
#include "platform/services/desktop_services.h"
#include "screens/shop/store.h"
#include "screens/village/eventpopup.h"
#include "screens/village/freegift.h"
#include "screens/village/villagescene.h"
#include "tests/screens/integration/screens_integration_fixture.h"
#include "tests/screens/village/village_fakes.h"

namespace ov::test {
namespace {

using plat::Json;

// An empty scene to come from, so that entering the village is a real change of scene.
class Room : public plat::Scene {};

// The scene manager owns the village scene; the fixture keeps only a plain pointer, set when the
// factory runs. It stays null in a test that never calls arrive().
class VillageIntegrationTest : public ScreensIntegrationTest {
protected:
    VillageIntegrationTest() {
        context->ads().initialize();
        newPlayer("village");
        store = std::make_unique<StoreClient>(rt, *net, &phone.store, StorePlatform::Android, "_ov");
        rt.scenes().registerScene("scene.titlescene.titlescene", [] { return std::make_unique<Room>(); });
        // The factory runs when the scene is created, not here, and captures the fixture, which
        // has to outlive the scene. The figure is a fake, the rest of the scene is real.
        rt.scenes().registerScene(VillageScene::kName, [this] {
            auto scene = std::make_unique<VillageScene>(*context, *net, *store,
                                                        [](layerSetter&) { return std::make_unique<FakeFigure>(); });
            village = scene.get();
            return scene;
        });
    }
    // The scenes go first, while the store client and gateway they refer to still exist. Ads are
    // reset after them.
    ~VillageIntegrationTest() override {
        rt.scenes().removeHidden();
        if (village) rt.scenes().removeScene(VillageScene::kName);
        context->ads().reset();
    }

    // Goes through the empty scene, waits for the entry requests and then lets the walk-in play
    // out, since the notices open only at its end.
    void arrive() {
        rt.scenes().gotoScene("scene.titlescene.titlescene");
        rt.app().advanceFrames(1);
        rt.scenes().gotoScene(VillageScene::kName);
        settle();
        rt.app().advanceMs(2400);
        // The backend's notices come at a walk-in from the left; close them.
        for (int i = 0; i < 8 && village->eventPopup().display_obj()->isVisible(); ++i) village->eventPopup().onX();
        // The loop above is bounded, so a popup that does not close fails here instead of hanging
        // the test.
        ASSERT_FALSE(village->eventPopup().display_obj()->isVisible());
    }
    // Touches the middle of the object's bounds: with x from 100 to 140 the touch is at 120. Press
    // and release are both sent before the frame runs.
    void tap(const plat::DisplayObject& object) {
        const plat::Bounds b = object.contentBounds();
        rt.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt.app().advanceFrames(1);
    }

    // Declared before the store client, which holds a pointer to its store and so must be
    // destroyed first.
    plat::DesktopServices phone{rt};
    std::unique_ptr<StoreClient> store;
    VillageScene* village = nullptr;
};

TEST_F(VillageIntegrationTest, TheMailBalloonCountsTheMailsAndReceivingAllHidesIt) {
    arrive();
    const std::size_t mails = net->player().getMails().size();
    // With no mail there would be no balloon to count or hide.
    ASSERT_GE(mails, 1u) << "the day's attendance mail";
    Balloon& balloon = village->command().mailBalloon();
    EXPECT_TRUE(balloon.display_obj()->isVisible());
    EXPECT_EQ(balloon.text().text(), "You've got " + std::to_string(mails) + " mails! ");
    // Stands in for walking up to the postman: with this zone set, the talk button leads to the
    // mail box.
    VillageZone post;
    post.name = "post";
    village->menu().talkOn(post);
    tap(village->menu().button("talk"));
    settle();
    village->menu().mailBox().receiveAll();
    settle();
    EXPECT_TRUE(net->player().getMails().empty());
    EXPECT_FALSE(balloon.display_obj()->isVisible());
    EXPECT_FALSE(alerted());
}

TEST_F(VillageIntegrationTest, AFreeGiftIsCreditedOnceAndASecondWithinTheCoolDownIsRefused) {
    arrive();
    const double gold = net->getGold().value_or(-1);
    tap(village->menu().button("adGift"));
    FreeGift* gift = village->menu().freeGift();
    ASSERT_NE(gift, nullptr);
    gift->watch(1);
    // Looks at the last thing shown, so the gift's popup has to be the latest one and not merely
    // have appeared.
    runUntil([&] { return !ui.shown.empty() && ui.shown.back() == "popup:You have received a free gift!|"; });
    settle();
    const double credited = net->getGold().value_or(-1);
    // Only an increase is required, as the amount of the gift is not fixed here.
    EXPECT_GT(credited, gold);
    ui.okAction();
    gift->show();  // the window itself does not check the cool-down
    gift->watch(1);
    // The alert is the expected refusal, and this fixture, unlike the stage and result ones, does
    // not fail on alerts at the end.
    runUntil([&] { return alerted(); });
    settle();
    EXPECT_EQ(net->getGold().value_or(-1), credited);
}

TEST_F(VillageIntegrationTest, BannersAndTheirPicturesComeFromTheFilesServer) {
    // A popup of its own, without the village around it, so nothing else opens or closes it.
    EventPopup popup(*context, *net);
    popup.initialize();
    ASSERT_EQ(popup.infos().size(), 4u);
    // The entries are there after initialize(), but their pictures are separate requests that must
    // finish first.
    settle();
    for (int i = 1; i <= 4; ++i) EXPECT_NE(popup.image(i), nullptr) << i;
    popup.show();
    EXPECT_EQ(popup.currentEvent(), 1);
    EXPECT_TRUE(popup.image(1)->isVisible());
    EXPECT_TRUE(popup.detailButton().isVisible());
    // Closing a banner moves on to the next one that is current; here that is from 1 straight to
    // 4.
    popup.onX();
    EXPECT_EQ(popup.currentEvent(), 4) << "over, then still to come: skipped";
    EXPECT_FALSE(popup.detailButton().isVisible());
    // Banner 4 is the last, so closing it hides the whole popup.
    popup.onX();
    EXPECT_FALSE(popup.display_obj()->isVisible());
    // The popup is local to the test, so the fixture's destructor does not take it down.
    popup.removeAll();
}

}  // namespace
}  // namespace ov::test
