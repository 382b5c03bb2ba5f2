/*
 * Registers scene factories under the names the screens use, loads a level 10 hero and lets tests
 * move between scenes on a fake clock. Entering the village runs its factory, which stores the new
 * scene in `village` and its figure in `hero`; both are null before that and point to new objects
 * when the scene is made again. The destructor takes the scenes down while the store and the
 * gateway they were given still exist.
 */
#pragma once
// The village scene over the real gateway and menu, with a fake hero and
// plain rooms for the scenes it enters.

#include <memory>
#include <string>

#include "core/globals.h"
#include "platform/services/desktop_services.h"
#include "screens/merchant/rovazoscene.h"
#include "screens/shop/store.h"
#include "screens/village/villagescene.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/village/village_fakes.h"
#include "tests/support/shared_record.h"

namespace ov::test {

// Scenes are found by name, so these strings must match the ones the screens ask for.
inline constexpr const char* kTitle = "scene.titlescene.titlescene";
inline constexpr const char* kLoading = "scene.loadingscene";
inline constexpr const char* kResult = "scene.resultscene.resultscene";
inline constexpr const char* kMapSelect = "scene.mapselectscene.mapselectscene";
inline constexpr const char* kEquip = "scene.equipscene.equipscene";
inline constexpr const char* kBattle = "scene.playscene.playscene";
inline constexpr const char* kRebirth = "scene.rebirthscene";
inline constexpr const char* kLvPkg = "scene.lvpkgscene";

class Room : public plat::Scene {};

class VillageSceneTest : public ScreensTest {
protected:
    explicit VillageSceneTest(const plat::Json& heroFields = plat::Json::object()) {
        loadPlayer(10, plat::Json::object(), heroFields);
        // With a level 10 hero these four contents are open; a test that needs a lock sets its own
        // table before entering.
        setTable("unlockcontents", plat::Json::array({{{"content", "skill"}, {"azitLevel", 1}},
                                                      {{"content", "equip"}, {"azitLevel", 1}},
                                                      {{"content", "rebirth"}, {"azitLevel", 1}},
                                                      {{"content", "equipShop"}, {"azitLevel", 1}}}));
        for (const char* name : {kTitle, kLoading, kResult, kMapSelect, kEquip, kBattle, kRebirth, kLvPkg})
            rt.scenes().registerScene(name, [] { return std::make_unique<Room>(); });
        rt.scenes().registerScene(RovazoScene::kName, [this] { return std::make_unique<RovazoScene>(*context); });
        // This can run more than once in a test: after removeHidden() has destroyed the village,
        // the next entry makes a new one.
        rt.scenes().registerScene(VillageScene::kName, [this] {
            auto scene = std::make_unique<VillageScene>(*context, *net, store, [this](layerSetter&) {
                auto figure = std::make_unique<FakeFigure>();
                hero = figure.get();
                return figure;
            });
            village = scene.get();
            return scene;
        });
    }
    ~VillageSceneTest() override {
        globals().SERVER_TARGET.reset();
        // Before the fixture's HTTP fake goes.
        rt.scenes().removeHidden();
        // The village was given `store`, a member that is destroyed right after this body, so the
        // current scene has to go here too. The name is empty if a test entered nothing.
        if (!rt.scenes().currentName().empty()) rt.scenes().removeScene(rt.scenes().currentName());
    }

    // Title, then the village, and the walk-in done.
    void arrive() {
        enter(kTitle);
        enter(VillageScene::kName);
        // The walk-in is a 300 ms pause and a 2000 ms walk, so 2400 ms leaves 100 ms to spare.
        rt.app().advanceMs(2400);
    }
    void enter(const std::string& name, const plat::Json& params = plat::Json::object()) {
        rt.scenes().gotoScene(name, params);
        frames();
    }
    void answerMails(const plat::Json& mails) {
        // The answer goes to the last request, so that must be the mail list. A failed ASSERT
        // leaves just this helper, and the calling test runs on.
        ASSERT_EQ(lastFunction(), "mailBox_getMails");
        answerResult(mails);
    }

    // `phone` must stay above `store`, which takes its address: members are built in the order of
    // declaration.
    plat::FakeServices phone{rt};
    StoreClient store{rt, *net, &phone.store, StorePlatform::Android, ""};
    // Both pointers are borrowed from the scene and dangle once it is removed.
    VillageScene* village = nullptr;
    FakeFigure* hero = nullptr;
};

}  // namespace ov::test
