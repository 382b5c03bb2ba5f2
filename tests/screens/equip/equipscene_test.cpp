/*
 * Drives the equipment scene through the scene manager and checks what one showing may leave
 * behind for the next. The fixture registers a factory that notes each scene it builds in a raw
 * pointer, so the bag and the panels can be reached only after the scene has been entered. Two
 * empty scenes stand in for the places a visit starts from, because the way back depends on the
 * scene before. A back handler pushed beforehand must be on top again after leaving.
 */
#include "screens/equip/equipscene.h"

#include "core/globals.h"
#include "growth/equip/inventory.h"
#include "growth/items/description.h"
#include "growth/stats/stats.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/store.h"
#include "screens/common/contentlock.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/store.h"
#include "tests/growth/equip_fixture.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class Room : public plat::Scene {};

class EquipSceneTest : public EquipTest {
protected:
    EquipSceneTest() {
        // Every charset of the kit, for the currency bar.
        test::prepareArt(rt, rt.device().documentsDirectory());
        store = std::make_unique<StoreClient>(rt, *net, &fake, StorePlatform::Android, "_ov");
        store->initialize();
        rt.scenes().registerScene(EquipScene::kName, [this] {
            auto scene =
                std::make_unique<EquipScene>(*context, *net, *store, [](int) { return std::unique_ptr<HeroFigure>(); });
            // The scene manager owns the scene once it is returned; current only points at it and
            // is null until the first enter.
            current = scene.get();
            return scene;
        });
        for (const char* name : {"scene.playscene.playscene", "scene.mapselect"}) {
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
        }
        loadBag(swords(3));
        screenKey = globals().backKeys.push(BackHandler([this] { ++earlierPresses; }, &earlierOwner));
    }
    void enter(const std::string& name) {
        rt.scenes().gotoScene(name);
        rt.app().advanceFrames(2);
    }
    void pressBack() {
        ASSERT_TRUE(globals().backKeys.top().action());
        // Runs a copy, so the callable stays alive even if its action changes the stack it was
        // taken from.
        BackHandler(globals().backKeys.top()).action()();
        rt.app().advanceFrames(1);
    }

    // Declared before store, which holds its address, so that it is destroyed after it.
    plat::FakeStore fake;
    std::unique_ptr<StoreClient> store;
    EquipScene* current = nullptr;
    int earlierOwner = 0, earlierPresses = 0;
    BackKeyScope screenKey;
};

TEST_F(EquipSceneTest, ShowingMarksTheVisitAndStartsTheBagAfresh) {
    // This lock reads the same net as the scene, so the check before entering proves that it is
    // the showing that sets the mark.
    ContentLock lock(*net, rt.app().tweens());
    ASSERT_FALSE(lock.getIfBeen(EquipScene::kContentKey));
    enter(EquipScene::kName);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(lock.getIfBeen(EquipScene::kContentKey));
    EXPECT_EQ(current->bag().state(), "init");
    EXPECT_EQ(current->bag().currentTab(), 1);
    EXPECT_EQ(net->assetInfo(), static_cast<CurrencyBar*>(&current->assetInfo()));
    EXPECT_EQ(globals().backKeys.top().owner(), current);

    // A later showing starts on the weapon tab again, nothing selected.
    current->bag().touchTab(3);
    enter("scene.mapselect");
    enter(EquipScene::kName);
    EXPECT_EQ(current->bag().currentTab(), 1);
    EXPECT_TRUE(current->bag().selection().currentItemData().is_null());
    EXPECT_TRUE(lock.getIfBeen(EquipScene::kContentKey));
}

// The bag's current item does not outlive a showing or its own sale, and
// the panels beside the bag follow it.
TEST_F(EquipSceneTest, AnEarlierOrASoldItemIsCurrentNoMore) {
    loadBag(swords(3), {{"1", "w01"}});
    enter(EquipScene::kName);
    Inventory& bag = current->bag();
    // Finds the item by its id, since its place on the page is not fixed. A slot whose record is
    // no object is passed over, and an id not found fails the test without a tap.
    auto tap = [&](const std::string& id) {
        for (int i = 0; i < Inventory::kPerPage; ++i) {
            if (bag.widgets().slot(i).record.is_object() && bag.widgets().slot(i).record["objectId"] == id)
                return bag.touchSlot(i);
        }
        ADD_FAILURE() << id << " is not on the page";
    };
    tap("w01");
    ASSERT_TRUE(current->stats().selectIcon()->isVisible());
    enter("scene.mapselect");
    enter(EquipScene::kName);
    EXPECT_TRUE(bag.selection().currentItemData().is_null());
    EXPECT_FALSE(current->stats().selectIcon()->isVisible());
    EXPECT_FALSE(current->description().display_obj()->isVisible());

    // The first tap makes w02 the current item; the second, after onSell, picks it for the sale.
    tap("w02");
    bag.onSell();
    tap("w02");
    bag.onSellConfirm();
    ui.pressYes();
    Json left = swords(3);
    // Index 1 is the second of the three swords, w02, so the answer lists the bag without the one
    // sold.
    left.erase(1);
    answerResult({{"gold", 5000}, {"equipments", left}});
    ASSERT_EQ(bag.state(), "init");
    // Starting another sale must not bring the sold item back as the current one.
    bag.onSell();
    EXPECT_TRUE(bag.selection().currentItemData().is_null());
    EXPECT_FALSE(current->description().display_obj()->isVisible());
}

TEST_F(EquipSceneTest, LeavingGivesBackTheHandlerFoundAndTheBattleLeadsToTheVillage) {
    enter("scene.mapselect");
    enter(EquipScene::kName);
    pressBack();
    EXPECT_EQ(ui.shown.back(), "scene:scene.mapselect");
    // The press was checked by the request in ui.shown; the switch itself is made here, and hiding
    // the scene must uncover the earlier handler.
    rt.scenes().gotoScene("scene.mapselect");
    rt.app().advanceFrames(2);
    EXPECT_EQ(globals().backKeys.top().owner(), &earlierOwner);

    // Coming from the battle, back must not return there.
    enter("scene.playscene.playscene");
    enter(EquipScene::kName);
    pressBack();
    EXPECT_EQ(ui.shown.back(), "scene:scene.villagescene.villagescene");
}

}  // namespace
}  // namespace ov::testing
