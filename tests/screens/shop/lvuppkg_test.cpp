// The level-up package: the nine rewards' states, the clerk's line and the
// buy button for each point of a hero's progress; claiming, buying, the scene.

#include <gtest/gtest.h>

#include "core/services/ga.h"
#include "core/globals.h"
#include "screens/shop/lvpkgscene.h"
#include "screens/shop/lvuppkgscene.h"
#include "tests/screens/shop/shop_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;
using State = LvUpPkgScene::RewardState;

class PackageTest : public ShopTest {
protected:
    // The first call builds the store and the window; later calls load a new player into the same
    // window and redraw it. This lets a table of cases run without rebuilding, but anything fixed
    // at build time, such as the price label, needs a reset window.
    void open(int pkgNo, double packageLv, double accLevel) {
        loadPlayer(1, Json::object(), {{"package_lv", packageLv}, {"acc_level", accLevel}});
        if (!window) {
            store = std::make_unique<StoreClient>(rt, *net, &fake, StorePlatform::Android, "_ov");
            store->initialize();
            frames(10);  // past the store's restore
            // Whatever the store's start recorded is dropped, so the tests compare against their
            // own purchases alone.
            fake.calls.clear();
            window = std::make_unique<LvUpPkgScene>(*context, *net, *store);
            window->initialize();
        }
        window->show(pkgNo);
        window->refresh();
    }
    // One letter per reward in box order: R received, C claimable, L locked. "RRRRCLLLL" means
    // four claimed and the fifth ready.
    std::string states() const {
        std::string out;
        for (const auto& box : window->boxes())
            out += box.state == State::Received ? 'R' : box.state == State::Receivable ? 'C' : 'L';
        return out;
    }
    ~PackageTest() override {
        // The scene test makes no window of its own, hence the check. The window is destroyed
        // before the store it was built on, because the store is a base class member.
        if (window) {
            window->stop();
            window->removeAll();
        }
    }
    std::unique_ptr<LvUpPkgScene> window;
};

struct PackageCase {
    const char* name;
    int pkgNo;
    double packageLv, accLevel;
    const char* states;
    const char* speech;
    bool buyShown;
};

TEST_F(PackageTest, RewardsSpeechAndBuyButtonFollowTheProgress) {
    // Package 1 covers package_lv 0 to 10: 0 is not bought, 1 is bought, and each claim adds one,
    // so 5 means four claimed. The fifth reward needs total level 50: at 45 it stays locked and
    // the line is speech2 number 5, at 50 it opens and the line is speech number 6, one past
    // package_lv. Package 2 goes on from 10, so its purchase line is number 11.
    const PackageCase cases[] = {
        {"not bought: all locked, the purchase row speaks", 1, 0, 50, "LLLLLLLLL", "speech_eng 1", true},
        {"bought, the first reward claimable", 1, 1, 10, "CLLLLLLLL", "speech_eng 2", false},
        {"four claimed, the fifth above the level", 1, 5, 45, "RRRRLLLLL", "speech2_eng 5", false},
        {"four claimed, the fifth reached", 1, 5, 50, "RRRRCLLLL", "speech_eng 6", false},
        {"all nine claimed", 1, 10, 100, "RRRRRRRRR", "speech2_eng 10", false},
        {"then the next package is for sale", 2, 10, 100, "LLLLLLLLL", "speech_eng 11", true},
        {"an earlier package stays received", 1, 14, 300, "RRRRRRRRR", "speech_eng 15", false},
    };
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.pkgNo, c.packageLv, c.accLevel);
        EXPECT_EQ(states(), c.states);
        EXPECT_EQ(window->speechText().text(), c.speech);
        EXPECT_EQ(window->buyButton().isVisible(), c.buyShown);
        EXPECT_EQ(window->buyButtonText().isVisible(), c.buyShown);
        // The three states exclude one another on screen: the button and its backing belong to a
        // claimable reward, the check mark to a received one, and the dimmed icon to a locked one.
        for (const auto& box : window->boxes()) {
            EXPECT_EQ(box.button->isVisible(), box.state == State::Receivable);
            EXPECT_EQ(box.bg->isVisible(), box.state == State::Receivable);
            EXPECT_EQ(box.clear->isVisible(), box.state == State::Received);
            EXPECT_DOUBLE_EQ(box.diaIcon->alpha(), box.state == State::Locked ? 0.6 : 1);
            EXPECT_EQ(box.subject->fillColor(), box.state == State::Locked ? plat::Color::rgb255(159, 125, 93)
                                                                           : plat::Color::rgb255(180, 233, 228));
        }
    }
    const auto& boxes = window->boxes();
    EXPECT_EQ(boxes[0].subject->text(), "Instantly");
    EXPECT_EQ(boxes[1].subject->text(), "Reach Total LV 20");
    EXPECT_EQ(boxes[2].diaCount->text(), "x300");
    // Tags count from 1 while the boxes are indexed from 0; claiming the first box sends productId
    // 1.
    EXPECT_EQ(boxes[0].tag, 1);
    EXPECT_EQ(boxes[8].tag, 9);
}

TEST_F(PackageTest, APriceLabelInTheTextLanguageWhateverTheServer) {
    net->setLanguage(1);
    net->setServerLocation(4);
    open(1, 0, 1);
    EXPECT_EQ(window->buyButtonText().text(), "33,000원");
    window->stop();
    window->removeAll();
    // Dropping the window makes the next open build a new one in the other language. It must go
    // first, because open also replaces the store that the old window was built on.
    window.reset();
    net->setLanguage(2);
    net->setServerLocation(3);
    open(1, 0, 1);
    EXPECT_EQ(window->buyButtonText().text(), "$29.99");
}

TEST_F(PackageTest, ClaimingSendsTheStepOnceAndRedraws) {
    open(1, 1, 10);
    tap(*window->boxes()[0].button);
    // The first claim is still unanswered at this point, so the second tap must not send another.
    tap(*window->boxes()[0].button);
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(lastFunction(), "lvPkgReceive");
    EXPECT_EQ(lastBody()["productId"], 1);
    answerResult({{"package_lv", 2}, {"cash", 600}});
    frames();
    // The second reward needs total level 20 and the hero has 10, so after the claim it stays
    // locked instead of becoming claimable.
    EXPECT_EQ(states(), "RLLLLLLLL");
    EXPECT_EQ(window->asset().pieces().diaNum->text(), "600");
}

TEST_F(PackageTest, BuyingGoesThroughTheStoreAndTheReceiptToTheBackend) {
    open(1, 0, 10);
    tap(window->buyButton());
    // A second tap while the purchase is open must not reach the store again. The product name
    // carries the "_ov" suffix given to the StoreClient.
    tap(window->buyButton());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"purchase lvuppkg_ov"});
    // The currency bar pauses for the length of the purchase and runs again once the backend has
    // answered.
    EXPECT_FALSE(window->asset().running());
    fake.report(plat::TransactionState::Purchased, "lvuppkg_ov", "pkg-receipt");
    fake.report(plat::TransactionState::Consumed, "lvuppkg_ov");
    frames();
    EXPECT_EQ(lastFunction(), "lvPkgPurchase");
    EXPECT_EQ(lastBody()["receipt"], "pkg-receipt");
    answerResult({{"package_lv", 1}});
    EXPECT_TRUE(window->asset().running());
    EXPECT_EQ(ui.shown.back(), "hideBusy");
    // The reply sets package_lv to 1 and the hero's level 10 is enough for the first reward, so it
    // becomes claimable at once.
    EXPECT_EQ(states(), "CLLLLLLLL");
    EXPECT_FALSE(window->buyButton().isVisible());
}

TEST_F(PackageTest, TheSceneShowsItsPackageAndTheBackKeyLeavesForTheVillage) {
    loadPlayer(1, Json::object(), {{"package_lv", 10}, {"acc_level", 100}});
    // The scene builds its own window, so the store is made here directly and the fixture's window
    // stays empty.
    store = std::make_unique<StoreClient>(rt, *net, &fake, StorePlatform::Android, "_ov");
    int previous = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { ++previous; }));
    rt.scenes().registerScene(LvPkgScene::kName,
                              [this] { return std::make_unique<LvPkgScene>(*context, *net, *store); });
    rt.scenes().gotoScene(LvPkgScene::kName, {{"pkgNo", 2}});
    frames();
    auto& scene = dynamic_cast<LvPkgScene&>(*rt.scenes().find(LvPkgScene::kName));
    EXPECT_EQ(context->ga().getCurrentScene(), "lvpkgscene/");
    EXPECT_EQ(scene.window().pkgNo(), 2);
    EXPECT_TRUE(scene.window().buyButton().isVisible());
    EXPECT_EQ(net->assetInfo(), &scene.window().asset());
    EXPECT_TRUE(scene.window().asset().running());

    BackHandler(globals().backKeys.top()).action()();
    EXPECT_TRUE(ui.has("scene:scene.villagescene.villagescene"));
    // The scene change was recorded by the fake UI and not carried out, so the scene still exists;
    // even so, it has already given the key back to the handler below.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(previous, 1);

    // Leaving destroys the scene while the gateway it reads is alive.
    rt.scenes().registerScene("empty", [] { return std::make_unique<plat::Scene>(); });
    rt.scenes().gotoScene("empty");
    frames();
    rt.scenes().removeHidden();
    EXPECT_EQ(rt.scenes().find(LvPkgScene::kName), nullptr);
    // The gateway holds a plain pointer to the scene's currency bar, so it has to be cleared with
    // the scene or it would point at a destroyed object.
    EXPECT_EQ(net->assetInfo(), nullptr);
}

}  // namespace
}  // namespace ov::test
