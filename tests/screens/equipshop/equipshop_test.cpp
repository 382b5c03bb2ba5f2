/*
 * Runs the equipment shop with its unlock level fixed at hideout level 3 and its greetings
 * replaced by known words, then checks what each showing displays. A test sets the hideout level
 * and the visit marks first and enters afterwards, so that the showing finds them. Animation and
 * timers are followed by advancing the app's clock in exact steps. Unlike a mere request, a back
 * press here really changes the scene, so the tests read the current scene's name after it.
 */
#include "screens/equipshop/equipshopscene.h"

#include "core/globals.h"
#include "growth/shop/equippopup.h"
#include "online/records/visitmarks.h"
#include "platform/scene/scene_manager.h"
#include "screens/equipshop/equipshop.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/store.h"
#include "tests/growth/shop/shop_fixture.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class Room : public plat::Scene {};

// Both are compared as the beginning of the speech, so more text may follow them.
constexpr const char* kLockedKorean = "장비 상점 사장대리 제나입니다.";
constexpr const char* kLockedEnglish = "Hello. I am Dirud, a temporary owner of this shop.";

class EquipShopTest : public ShopTest {
protected:
    EquipShopTest() {
        test::prepareArt(rt, rt.device().documentsDirectory());
        // Nothing in these tests buys, so the client gets no store behind it.
        store = std::make_unique<StoreClient>(rt, *net, nullptr, StorePlatform::None, "_ov");
        Json speeches = net->tableRows("json_charbaseinfo");
        // Every row gets the same three greetings in both languages, for example equipShopSpeech2
        // and equipShopSpeech2_eng. Whichever row and number the shop takes, the text begins with
        // a known word.
        for (Json& row : speeches) {
            for (int n = 1; n <= 3; ++n) {
                const std::string k = "equipShopSpeech" + std::to_string(n);
                row[k] = "인사 " + std::to_string(n);
                row[k + "_eng"] = "Hello " + std::to_string(n);
            }
        }
        net->setBox("json_charbaseinfo", Json{{"hash", "c_1.json"}, {"data", speeches}});
        net->setBox("json_unlockcontents",
                    Json{{"hash", "u_1.json"}, {"data", Json::array({{{"content", "equipShop"}, {"azitLevel", 3}}})}});
        rt.scenes().registerScene(EquipShopScene::kName, [this] {
            auto scene = std::make_unique<EquipShopScene>(*context, *net, *store);
            current = scene.get();
            return scene;
        });
        for (const char* name : {"scene.villagescene.villagescene", "scene.mapselect"}) {
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
        }
        loadBag(swords(2));
        // The handler does nothing; the address of villageOwner only identifies it when it should
        // be on top again.
        screenKey = globals().backKeys.push(BackHandler([] {}, &villageOwner));
    }
    // Changes the stored level directly, so call it before enter.
    void setHideout(double level) { net->data()["azit"]["level"] = level; }
    void enter(const Json& params = nullptr) {
        rt.scenes().gotoScene(EquipShopScene::kName, params);
        rt.app().advanceFrames(2);
    }
    void pressBack() {
        // The handler is copied first because closing a window or leaving the scene can take it
        // off the stack while it runs.
        BackHandler(globals().backKeys.top()).action()();
        rt.app().advanceFrames(2);
    }
    EquipShop& shop() { return current->shop(); }

    std::unique_ptr<StoreClient> store;
    EquipShopScene* current = nullptr;
    int villageOwner = 0;
    BackKeyScope screenKey;
};

TEST_F(EquipShopTest, TheHideoutLevelOpensTheShop) {
    struct Case {
        double level;
        int language;
        bool diaBoxSeen;
        bool open, mark;
    };
    // Level 2 is one short of the 3 required, so the shop stays closed in both languages; at 3 it
    // opens with the mark. The last case differs only in that the pop-up was seen, which takes the
    // mark away but leaves the shop open.
    const Case cases[] = {
        {2, kLanguageKorean, false, false, false}, {2, kLanguageEnglish, false, false, false},
        {3, kLanguageKorean, false, true, true},   {3, kLanguageEnglish, false, true, true},
        {3, kLanguageKorean, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.language) + (c.diaBoxSeen ? " seen" : ""));
        // Drops the scene of the case before, so that enter builds one under the new language and
        // level.
        rt.scenes().removeScene(EquipShopScene::kName);
        setLanguage(c.language);
        setHideout(c.level);
        // Replacing the whole box also wipes the shop's own visit mark from an earlier case, which
        // would spoil the check at the end of the loop.
        net->setBox("haveBeen", c.diaBoxSeen ? Json{{EquipPopup::kVisitKey, true}} : Json::object());
        enter();
        EXPECT_EQ(shop().buttons()->isVisible(), c.open);
        EXPECT_EQ(shop().exc()->isVisible(), c.mark);
        const std::string& said = shop().speechText().text();
        const bool english = c.language == kLanguageEnglish;
        if (c.open) {
            EXPECT_EQ(said.rfind(english ? "Hello " : "인사 ", 0), 0u) << said;
        } else {
            EXPECT_EQ(said.rfind(english ? kLockedEnglish : kLockedKorean, 0), 0u) << said;
        }
        // A visit to the closed shop does not count as having been there.
        EXPECT_EQ(VisitMarks(*net).getIfBeen(EquipShop::kContentKey), c.open);
        rt.scenes().gotoScene("scene.mapselect");
        rt.app().advanceFrames(2);
    }
}

TEST_F(EquipShopTest, TheMarkBlinksUntilThePopUpHasBeenOpened) {
    setHideout(3);
    enter();
    EXPECT_TRUE(shop().exc()->isVisible());
    rt.app().advanceMs(500);
    EXPECT_LT(shop().exc()->alpha(), 0.5) << "blinking";
    rt.scenes().gotoScene("scene.mapselect");
    rt.app().advanceFrames(2);
    enter();
    EXPECT_TRUE(shop().exc()->isVisible()) << "still unvisited";
    // Opening the pop-up is what clears the mark; merely coming back to the shop, as above, is not
    // enough.
    shop().showEquipPopup();
    EXPECT_FALSE(shop().exc()->isVisible());
    shop().equipPopup().onX();
    rt.scenes().gotoScene("scene.mapselect");
    rt.app().advanceFrames(2);
    enter();
    EXPECT_FALSE(shop().exc()->isVisible());
}

TEST_F(EquipShopTest, TheEyeBlinksOnShowingAndOnceMoreShortlyAfter) {
    setHideout(3);
    // The second round shows that a later showing starts the blinking over again.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        enter();
        const auto& eye = shop().eye();
        EXPECT_TRUE(eye->isPlaying());
        // The showing may play either sequence, so the wait follows the one that was chosen.
        const double length = eye->sequence() == "once" ? EquipShop::kOnceMs : EquipShop::kTwiceMs;
        rt.app().advanceMs(length + 20);
        EXPECT_FALSE(eye->isPlaying());
        EXPECT_TRUE(shop().blinkPending());
        // With the 20 ms already run after the blink ended, this makes exactly 600 ms of rest.
        rt.app().advanceMs(580);
        EXPECT_FALSE(eye->isPlaying()) << "rests at least 600 ms";
        // Now 1120 ms after the first blink, just past the latest start. A short second blink may
        // be over already, so a frame beyond the first is accepted too.
        rt.app().advanceMs(520);
        EXPECT_TRUE(eye->isPlaying() || eye->frame() > 1) << "blinks again within 1100 ms";
        rt.app().advanceMs(5000);
        EXPECT_FALSE(eye->isPlaying()) << "then rests until the next showing";
        rt.scenes().gotoScene("scene.mapselect");
        rt.app().advanceFrames(2);
        EXPECT_FALSE(shop().blinkPending());
    }
}

TEST_F(EquipShopTest, TheShortcutOpensThePopUpEvenWhileTheShopIsLocked) {
    setHideout(1);
    // Level 1 is below the 3 needed, so the buttons stay hidden, yet the parameter still opens the
    // pop-up.
    enter(Json{{"show", "equipPopup"}});
    EXPECT_FALSE(shop().buttons()->isVisible());
    EXPECT_TRUE(shop().equipPopup().isOpen());
    // The pop-up takes the first press and only closes; the second press reaches the scene and
    // leaves it.
    pressBack();
    EXPECT_FALSE(shop().equipPopup().isOpen());
    EXPECT_EQ(rt.scenes().currentName(), EquipShopScene::kName);
    pressBack();
    EXPECT_EQ(rt.scenes().currentName(), "scene.villagescene.villagescene");
    EXPECT_EQ(globals().backKeys.top().owner(), &villageOwner);
}

TEST_F(EquipShopTest, EnteredPlainlyTheShopRegistersItsBarAndLeavesByItsBackButton) {
    setHideout(3);
    // A value of show that the shop does not know is ignored, and the entry counts as a plain one.
    enter(Json{{"show", "other"}});
    EXPECT_FALSE(shop().equipPopup().isOpen());
    EXPECT_EQ(net->assetInfo(), static_cast<CurrencyBar*>(&current->assetInfo()));
    // With no pop-up open, the scene itself owns the top handler, so one press is enough to leave.
    EXPECT_EQ(globals().backKeys.top().owner(), current);
    pressBack();
    EXPECT_EQ(rt.scenes().currentName(), "scene.villagescene.villagescene");
}

}  // namespace
}  // namespace ov::testing
